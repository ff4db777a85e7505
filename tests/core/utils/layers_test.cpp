// The folders of src/ form layers: a file includes headers of its own folder and of the folders
// drawn below it, never of a folder above it, and no two folders include each other. This check
// reads every #include of the project's sources and names each file and line that breaks that,
// so a tangle is caught when it is made, not when the next engineer tries to move a folder.
// docs/layers.md draws the same table.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

// Every folder of src/ with its layer, lowest first. A file belongs to the longest folder that
// holds it. Folders of one layer may include one another in one direction only.
struct Folder
{
    const char *path;
    int layer;
};

constexpr Folder kFolders[] = {
    // qv_core
    {"core/enums", 0},
    {"core/utils", 1},
    {"core/extensions", 2},
    {"core/event", 2},
    {"core/setting", 3},
    {"core/font", 4},
    {"core/screen", 4},
    {"core/database", 5},
    {"core/document", 6},
    {"core/beans", 7},
    {"core/http", 8},
    {"core/config", 9},
    {"core/user", 10},
    {"core/sync", 11},
    {"core/app", 12},
    // qv_ui
    {"platform", 20},
    {"fix_qv", 21},
    {"widgets", 22},
    // qv_features
    {"features", 30},
    // the plugins the UI loads at run time, and the executable
    {"plugins", 31},
    {"app", 40},
    {"main.cpp", 41},
};

// Includes that still cross the table and wait for their move: the signed-in user's state
// lives with the account's operations (the client and the app info read it; the account runs
// syncs that read it back), and two foundation helpers read a setting. The list only shrinks:
// an entry that no longer occurs is a fault too, so it is struck when its include goes.
constexpr std::pair<const char *, const char *> kNotYetLayered[] = {
    {"core/beans/app_info_bean.cpp", "core/user/user_utils.h"},
    {"core/http/api.h", "core/user/user.h"},
    {"core/http/http.cpp", "core/user/user_utils.h"},
    {"core/user/user_utils.cpp", "core/sync/sync_utils.h"},
    {"core/utils/time_utils.cpp", "core/setting/setting_utils.h"},
    {"core/utils/words_bean.cpp", "core/setting/setting_utils.h"},
};

std::optional<Folder> folderOf(const QString &path)
{
    std::optional<Folder> best;
    for (const Folder &f : kFolders) {
        const QString p = QString::fromLatin1(f.path);
        const bool inside = path == p || path.startsWith(p + u'/');
        if (inside && (!best || p.size() > qsizetype(qstrlen(best->path))))
            best = f;
    }
    return best;
}

struct Include
{
    QString file; // relative to src/
    int line = 0;
    QString header;
};

QString where(const Include &inc)
{
    return QStringLiteral("src/%1:%2 includes \"%3\"").arg(inc.file).arg(inc.line).arg(inc.header);
}

// The project's includes of its own headers ("folder/...") in the sources under src.
QList<Include> includesUnder(const QString &src)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    QList<Include> out;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString rel = path.mid(src.size() + 1);
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            const QString text = QString::fromUtf8(file.readLine());
            const QRegularExpressionMatch m = include.match(text);
            if (m.hasMatch() && m.captured(1).contains(u'/'))
                out.append({rel, line, m.captured(1)});
        }
    }
    std::sort(out.begin(), out.end(), [](const Include &a, const Include &b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

// Each place where includes break the layers: a folder reaching up, and both sides of a pair of
// folders that include each other. A header outside the table is reported too, so a new folder
// takes its place in the table before it is used.
QStringList layerFaults(const QList<Include> &includes)
{
    QStringList faults;
    QHash<QString, QList<Include>> between; // "from|to" -> its includes
    for (const Include &inc : includes) {
        const std::optional<Folder> from = folderOf(inc.file);
        const std::optional<Folder> to = folderOf(inc.header);
        if (!from) {
            faults << QStringLiteral("src/%1 lies in no folder of the layer table").arg(inc.file);
            continue;
        }
        if (!to) {
            faults << where(inc) + QStringLiteral(", which lies in no folder of the layer table");
            continue;
        }
        if (qstrcmp(from->path, to->path) == 0)
            continue;
        if (to->layer > from->layer) {
            faults << where(inc) + QStringLiteral(": %1 (layer %2) reaches up into %3 (layer %4)")
                                       .arg(QString::fromLatin1(from->path))
                                       .arg(from->layer)
                                       .arg(QString::fromLatin1(to->path))
                                       .arg(to->layer);
        }
        between[QString::fromLatin1(from->path) + u'|' + QString::fromLatin1(to->path)].append(inc);
    }
    QStringList pairs = between.keys();
    pairs.sort();
    for (const QString &pair : pairs) {
        const QStringList ends = pair.split(u'|');
        const QString back = ends[1] + u'|' + ends[0];
        if (ends[0] > ends[1] || !between.contains(back))
            continue;
        QString fault = QStringLiteral("%1 and %2 include each other:").arg(ends[0], ends[1]);
        for (const Include &inc : between[pair] + between[back])
            fault += QStringLiteral("\n    ") + where(inc);
        faults << fault;
    }
    return faults;
}

QList<Include> parse(const QList<std::tuple<const char *, const char *>> &rows)
{
    QList<Include> out;
    for (const auto &[file, header] : rows)
        out.append({QString::fromLatin1(file), 1, QString::fromLatin1(header)});
    return out;
}

TEST(Layers, TheCheckNamesUpwardIncludesPairsThatIncludeEachOtherAndUnknownFolders)
{
    struct Case
    {
        const char *name;
        QList<std::tuple<const char *, const char *>> includes;
        QList<const char *> faults;
    };
    const QList<Case> cases = {
        {"downward and inside a folder",
         {{"core/database/a.cpp", "core/utils/b.h"},
          {"core/database/a.cpp", "core/database/base/c.h"},
          {"widgets/w.cpp", "platform/p.h"},
          {"features/f.cpp", "core/database/a.h"}},
         {}},
        {"upward",
         {{"core/utils/u.cpp", "core/setting/s.h"}},
         {"src/core/utils/u.cpp:1 includes \"core/setting/s.h\": core/utils (layer 1) reaches "
          "up into core/setting (layer 3)"}},
        {"core into the UI",
         {{"core/sync/s.cpp", "widgets/w.h"}},
         {"src/core/sync/s.cpp:1 includes \"widgets/w.h\": core/sync (layer 11) reaches up "
          "into widgets (layer 22)"}},
        {"one layer, both directions",
         {{"core/event/e.h", "core/extensions/x.h"}, {"core/extensions/x.cpp", "core/event/e.h"}},
         {"core/event and core/extensions include each other:"
          "\n    src/core/event/e.h:1 includes \"core/extensions/x.h\""
          "\n    src/core/extensions/x.cpp:1 includes \"core/event/e.h\""}},
        {"one layer, one direction", {{"core/event/e.h", "core/extensions/x.h"}}, {}},
        {"a folder not in the table",
         {{"core/store/a.cpp", "core/utils/b.h"}},
         {"src/core/store/a.cpp lies in no folder of the layer table"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        for (const char *fault : c.faults)
            expected << QString::fromLatin1(fault);
        EXPECT_EQ(layerFaults(parse(c.includes)), expected);
    }
}

TEST(Layers, TheProjectsFoldersKeepTheirLayers)
{
    const QString src = QStringLiteral(QV_SOURCE_DIR "/src");
    const QList<Include> includes = includesUnder(src);
    ASSERT_GT(includes.size(), 1000) << "the sources were not found under " << src.toStdString();
    QList<Include> checked;
    QSet<QString> waiting;
    for (const auto &[file, header] : kNotYetLayered)
        waiting.insert(QString::fromLatin1(file) + u'|' + QString::fromLatin1(header));
    QSet<QString> seen;
    for (const Include &inc : includes) {
        const QString key = inc.file + u'|' + inc.header;
        if (waiting.contains(key))
            seen.insert(key);
        else
            checked.append(inc);
    }
    QStringList faults = layerFaults(checked);
    for (const QString &key : waiting - seen) {
        faults << QStringLiteral("kNotYetLayered lists %1, which no longer occurs: strike it")
                      .arg(key.split(u'|').join(QStringLiteral(" -> ")));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(u'\n').toStdString();
}

} // namespace
