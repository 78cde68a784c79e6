#include "WordSearch.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace fitxes {

namespace {

// How far on either side of its offset a word is looked for before the whole text is: at most
// this, and all the words' windows together half the text at most.
constexpr qsizetype NearWindow = 1 << 16;
constexpr qsizetype SmallestWindow = 256;
// Longer words (a rare, odd sheet) are looked for alone rather than grow the automaton.
constexpr qsizetype LongestSharedWord = 256;

struct Found {
    qsizetype before = -1; // last occurrence starting at or before the offset
    qsizetype after = -1;  // first occurrence starting at or after it
};

qsizetype nearestOf(const Found &found, qsizetype from) {
    if (found.after < 0)
        return found.before;
    if (found.before < 0 || found.after - from <= from - found.before)
        return found.after;
    return found.before;
}

qsizetype atOffset(QStringView text, QStringView word, qint64 offset) {
    for (qint64 at = offset; at + word.size() <= text.size(); at += OffsetWrap) {
        if (text.mid(at, word.size()) == word)
            return at;
    }
    return -1;
}

// Found within the window on both sides of from, or nothing. When one side finds the word, the
// nearest occurrence in the whole text is the nearer of the two, so the answer is final.
std::optional<qsizetype> nearWindow(QStringView text, QStringView word, qsizetype from,
                                    qsizetype window) {
    const qsizetype afterEnd = std::min(text.size(), from + window + word.size());
    const qsizetype after = text.mid(from, afterEnd - from).indexOf(word);
    const qsizetype beforeStart = std::max<qsizetype>(0, from - window);
    const qsizetype beforeEnd = std::min(text.size(), from + word.size());
    qsizetype before = text.mid(beforeStart, beforeEnd - beforeStart).lastIndexOf(word);
    if (after < 0 && before < 0)
        return std::nullopt;
    Found found{before < 0 ? -1 : beforeStart + before, after < 0 ? -1 : from + after};
    return nearestOf(found, from);
}

// Every word of a set found in one pass: an Aho-Corasick automaton over UTF-16 units.
class SharedSearch final {
public:
    // Each pattern with the words (indices) that hold it, those sorted by offset.
    void add(const QString &pattern, qsizetype from, int word) {
        int node = 0;
        for (const QChar c : pattern) {
            m_used[c.unicode()] = 1;
            const auto key = edgeKey(node, c.unicode());
            auto edge = m_edges.find(key);
            if (edge == m_edges.end()) {
                m_nodes.push_back({});
                m_nodes.back().depth = m_nodes[node].depth + 1;
                m_nodes.back().parent = node;
                m_nodes.back().unit = c.unicode();
                edge = m_edges.emplace(key, static_cast<int>(m_nodes.size() - 1)).first;
            }
            node = edge->second;
        }
        if (m_nodes[node].pattern < 0) {
            m_nodes[node].pattern = static_cast<int>(m_patterns.size());
            m_patterns.push_back({pattern.size(), {}});
        }
        m_patterns[m_nodes[node].pattern].words.push_back({from, word});
    }

    bool empty() const { return m_patterns.empty(); }

    void run(QStringView text, std::vector<Found> &found) {
        link();
        for (Pattern &pattern : m_patterns)
            std::sort(pattern.words.begin(), pattern.words.end());
        int state = 0;
        const char16_t *const units = text.utf16();
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            // At the root, the units that start no word are passed over in a tight loop.
            if (state == 0) {
                while (i < size && m_fromRoot[units[i]] == 0)
                    ++i;
                if (i == size)
                    break;
            }
            state = step(state, units[i]);
            for (int n = m_nodes[state].pattern >= 0 ? state : m_nodes[state].output; n > 0;
                 n = m_nodes[n].output)
                occurs(m_patterns[m_nodes[n].pattern],
                       i + 1 - m_patterns[m_nodes[n].pattern].length, found);
        }
        for (Pattern &pattern : m_patterns) {
            for (; pattern.resolved < pattern.words.size(); ++pattern.resolved)
                found[pattern.words[pattern.resolved].second].before = pattern.last;
        }
    }

private:
    struct Node {
        int depth = 0;
        int parent = 0;
        char16_t unit = 0;
        int fail = 0;
        int pattern = -1;
        int output = 0; // the nearest shorter suffix that is a pattern; 0 for none
    };
    struct Pattern {
        qsizetype length;
        std::vector<std::pair<qsizetype, int>> words; // offset, word
        size_t resolved = 0; // words before this have their occurrence after the offset
        qsizetype last = -1; // the latest occurrence so far
    };

    static quint64 edgeKey(int node, char16_t unit) {
        return (static_cast<quint64>(node) << 16) | unit;
    }

    int child(int node, char16_t unit) const {
        const auto edge = m_edges.find(edgeKey(node, unit));
        return edge == m_edges.end() ? -1 : edge->second;
    }

    int step(int state, char16_t unit) const {
        // Most units of a text start no word, and most are in none.
        if (!m_used[unit])
            return 0;
        if (state == 0)
            return m_fromRoot[unit];
        for (;;) {
            const int next = child(state, unit);
            if (next >= 0)
                return next;
            if (state == 0)
                return 0;
            state = m_nodes[state].fail;
        }
    }

    // Failure and output links, shallower nodes first.
    void link() {
        m_fromRoot.assign(1 << 16, 0);
        for (const auto &[key, node] : m_edges) {
            if ((key >> 16) == 0)
                m_fromRoot[key & 0xFFFF] = node;
        }
        std::vector<int> order(m_nodes.size() - 1);
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i + 1);
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return m_nodes[a].depth < m_nodes[b].depth; });
        for (const int n : order) {
            Node &node = m_nodes[n];
            node.fail = node.parent == 0 ? 0 : step(m_nodes[node.parent].fail, node.unit);
            const Node &fail = m_nodes[node.fail];
            node.output = fail.pattern >= 0 ? node.fail : fail.output;
        }
    }

    // Occurrences of one pattern come in order, so each word is settled once.
    static void occurs(Pattern &pattern, qsizetype start, std::vector<Found> &found) {
        while (pattern.resolved < pattern.words.size() &&
               pattern.words[pattern.resolved].first <= start) {
            const auto &[from, word] = pattern.words[pattern.resolved];
            found[word].after = start;
            found[word].before = from == start ? start : pattern.last;
            ++pattern.resolved;
        }
        pattern.last = start;
    }

    std::vector<Node> m_nodes{Node{}};
    std::unordered_map<quint64, int> m_edges;
    std::vector<Pattern> m_patterns;
    std::vector<quint8> m_used = std::vector<quint8>(1 << 16);
    std::vector<int> m_fromRoot;
};

} // namespace

QList<qsizetype> locateWords(const QString &text, const QList<WordAt> &words) {
    const QStringView view(text);
    QList<qsizetype> located(words.size(), -1);
    std::vector<Found> found(words.size());
    SharedSearch shared;
    const qsizetype window = std::clamp(text.size() / (4 * std::max<qsizetype>(1, words.size())),
                                        SmallestWindow, NearWindow);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words[i].word;
        if (word.isEmpty() || word.size() > text.size())
            continue;
        located[i] = atOffset(view, word, words[i].offset);
        if (located[i] >= 0)
            continue;
        const qsizetype from =
            static_cast<qsizetype>(std::min<qint64>(words[i].offset, text.size()));
        if (const std::optional<qsizetype> near = nearWindow(view, word, from, window)) {
            located[i] = *near;
        } else if (word.size() > LongestSharedWord) {
            located[i] = nearestOf(
                {view.left(from + word.size()).lastIndexOf(word), view.indexOf(word, from)}, from);
        } else {
            shared.add(word, from, static_cast<int>(i));
            located[i] = -2; // settled by the shared pass
        }
    }
    if (shared.empty())
        return located;
    shared.run(view, found);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (located[i] == -2)
            located[i] = nearestOf(
                found[i], static_cast<qsizetype>(std::min<qint64>(words[i].offset, text.size())));
    }
    return located;
}

} // namespace fitxes
