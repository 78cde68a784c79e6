#pragma once

#include "CannotRun.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <stddef.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fitxes::testing {

// The text a child sends when it could not set itself up; the rest is its reason.
inline const QString CannotRunMark = QStringLiteral("cannot run: ");

// Runs body in a forked copy of this process, so that what it changes of the process (its
// namespaces, its system-call filter) or a kill stays there. Gives what body gives, empty when
// all went well, or how the child died.
inline QString inChild(const std::function<QString()> &body) {
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(errno));
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray said = body().toUtf8();
        const ssize_t written = ::write(channel[1], said.constData(), size_t(said.size()));
        ::_exit(written == said.size() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray said;
    char piece[4096];
    for (;;) {
        const ssize_t got = ::read(channel[0], piece, sizeof piece);
        if (got > 0)
            said.append(piece, got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return QStringLiteral("the child died of signal %1").arg(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child could not report: ") + QString::fromUtf8(said);
    return QString::fromUtf8(said);
}

inline bool writeWhole(const char *path, const QByteArray &text) {
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool written = ::write(file, text.constData(), size_t(text.size())) == text.size();
    return ::close(file) == 0 && written;
}

// In a child: a mount namespace of its own, in a user namespace of its own when it has no
// root, so that it may mount a file system nobody else sees. Gives the reason it could not.
inline QString enterOwnMountNamespace() {
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        if (!writeWhole("/proc/self/setgroups", "deny") ||
            !writeWhole("/proc/self/uid_map", "0 " + QByteArray::number(user) + " 1") ||
            !writeWhole("/proc/self/gid_map", "0 " + QByteArray::number(group) + " 1"))
            return CannotRunMark + QStringLiteral("the user namespace could not be mapped");
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return CannotRunMark + QStringLiteral("no user or mount namespace: ") +
               QString::fromLocal8Bit(std::strerror(errno));
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return CannotRunMark + QStringLiteral("mounts could not be made private: ") +
               QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// In a child: a file system of the given size, in the child's own mount namespace.
inline QString mountSmallTmpfs(const QByteArray &folder, const QByteArray &size) {
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, ("size=" + size).constData()) != 0)
        return CannotRunMark + QStringLiteral("a small tmpfs could not be mounted: ") +
               QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// In a child: from now on, every unnamed file is refused as a file system without them
// refuses it.
inline QString refuseUnnamedFiles() {
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        // The low half of the flags.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{sizeof program / sizeof program[0], program};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        return CannotRunMark + QStringLiteral("no system-call filter: ") +
               QString::fromLocal8Bit(std::strerror(errno));
    const int probe = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe >= 0 || errno != EOPNOTSUPP) {
        if (probe >= 0)
            ::close(probe);
        return QStringLiteral("the filter let an unnamed file through");
    }
    return {};
}

} // namespace fitxes::testing
