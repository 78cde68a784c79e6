#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace fitxes {

class Screen;

// Shows and unloads screens by name, and owns every screen it has built. A shown screen is built
// from its defaults, loaded, maximised and focused on its first control; an unloaded one is
// handed to Qt's deleteLater(), so the handler that unloaded it can finish. When no screen is
// loaded once the running handler has returned, allUnloaded() is emitted.
class Navigator final : public QObject {
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<Screen>()>;

    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;

    void registerScreen(const QString &name, Factory factory);

    void show(const QString &name);
    void unload(const QString &name);

    bool isLoaded(const QString &name) const;
    Screen *screen(const QString &name) const;
    QStringList loadedScreens() const;

signals:
    // Every request, also for a screen that has no factory yet.
    void showRequested(const QString &name);
    void allUnloaded();

private:
    void checkForEnd(int unloadLoopLevel);

    QHash<QString, Factory> m_factories;
    std::map<QString, std::unique_ptr<Screen>> m_loaded;
};

} // namespace fitxes
