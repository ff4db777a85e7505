// A writer's whole road on the real executable under Xvfb, with real clicks and keys where the
// application reports its controls: the first start and the agreement, a book with a cover
// picked through the file dialog, a volume and chapters, typing, a rename from the catalog
// while the chapter's tab is open and a key typed into its title after it, a find and replace,
// a chapter deleted and recovered from the recycle bin, a book deleted, the book's text export,
// the close button, and a restart that finds the library and the open tabs again. The library
// is read after each step through a read-only connection of the test's own.
//
// QV_ROAD_EXECUTABLE points the test at another build of the application (the release build,
// as shipped); the test build's own executable is the default.
#include "app/real_app.h"
#include "core/setting/kv_store_database.h"
#include "features/book/tab_list_rules.h"

#include <QImage>
#include <QImageReader>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QString roadExecutable()
{
    const QString chosen = qEnvironmentVariable("QV_ROAD_EXECUTABLE");
    return chosen.isEmpty() ? QStringLiteral(QV_APP_EXECUTABLE) : chosen;
}

using Rows = QList<QStringList>;

// The library read through a read-only connection opened for each query, beside the running
// application's own; NULL reads as "".
Rows readRows(const QString &database, const char *sql, const QStringList &arguments = {})
{
    Rows rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        QList<QByteArray> bound;
        for (int i = 0; i < arguments.size(); ++i) {
            bound << arguments[i].toUtf8();
            sqlite3_bind_text(statement, i + 1, bound.last().constData(), int(bound.last().size()),
                              SQLITE_TRANSIENT);
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto *text =
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
                row << (text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, c))
                             : QString());
            }
            rows << row;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

QString describe(const Rows &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines << row.join(QStringLiteral(" | "));
    return lines.join(u'\n');
}

class WritersRoadTest : public RealAppTest
{
protected:
    QString database() const { return dataFolder() + QStringLiteral("/qv_database.db"); }

    Rows rows(const char *sql, const QStringList &arguments = {}) const
    {
        return readRows(database(), sql, arguments);
    }

    // Waits until the query answers expected (the application stores in the background).
    bool waitForRows(const char *sql, const QStringList &arguments, const Rows &expected,
                     int ms = 60000) const
    {
        return QTest::qWaitFor([&] { return rows(sql, arguments) == expected; }, ms);
    }

    void startRoad()
    {
        if (!app && !shots.isEmpty())
            QFile::remove(shots + QStringLiteral("/road_stderr.txt"));
        keepLines();
        app = std::make_unique<AppRun>(display, home.path(), std::nullopt, roadExecutable());
    }

    // The screens and the application's lines, for the eye, in QV_SCREENSHOT_DIR when set.
    void shoot(const QString &name) const
    {
        if (shots.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
            return;
        QProcess shot;
        shot.start(QStringLiteral("import"),
                   {QStringLiteral("-window"), QStringLiteral("root"),
                    shots + QStringLiteral("/road_") + name + QStringLiteral(".png")});
        shot.waitForFinished(15000);
    }
    void keepLines()
    {
        if (!app || shots.isEmpty())
            return;
        QFile file(shots + QStringLiteral("/road_stderr.txt"));
        if (file.open(QIODevice::Append))
            file.write("---- " + roadExecutable().toUtf8() + "\n" + app->errors().toUtf8() + "\n");
    }
    void TearDown() override
    {
        keepLines();
        app.reset();
    }

    // The point of the first "<what> at x y" line reported at or after from; empty (and a
    // failure naming what) when none came.
    QStringList reported(const QString &what, qsizetype from)
    {
        const QString line = app->waitForLine(what + QStringLiteral(" at "), 60000, from);
        EXPECT_FALSE(line.isEmpty()) << "not reported: " << what.toStdString() << "\n"
                                     << app->errors().right(3000).toStdString();
        return line.isEmpty() ? QStringList() : pointOf(line);
    }

    static void clickAt(const QStringList &at, const char *button = "1")
    {
        xdotoolOutput({QStringLiteral("mousemove"), at.value(0), at.value(1),
                       QStringLiteral("sleep"), QStringLiteral("0.15"), QStringLiteral("click"),
                       QString::fromLatin1(button)});
    }

    // A real click where the control named by what was reported at or after from.
    bool click(const QString &what, qsizetype from, const char *button = "1")
    {
        const QStringList at = reported(what, from);
        if (at.isEmpty())
            return false;
        clickAt(at, button);
        return true;
    }

    // As click, where the control was reported last: a row of a list is told again each
    // time the list changes.
    bool clickLatest(const QString &what, const char *button = "1")
    {
        if (reported(what, 0).isEmpty())
            return false;
        const QRegularExpression re(QStringLiteral("^qv-ui: ") + what + QStringLiteral(" at .*$"),
                                    QRegularExpression::MultilineOption);
        QString last;
        for (const QRegularExpressionMatch &match : re.globalMatch(app->errors()))
            last = match.captured(0);
        clickAt(pointOf(last), button);
        return true;
    }

    bool sawLine(const QString &pattern, qsizetype from)
    {
        const bool seen = !app->waitForLine(pattern, 60000, from).isEmpty();
        EXPECT_TRUE(seen) << "not reported: " << pattern.toStdString() << "\n"
                          << app->errors().right(3000).toStdString();
        return seen;
    }

    // Where the line after the first one matching pattern at or after from starts; -1 (and
    // a failure) when none came.
    qsizetype after(const QString &pattern, qsizetype from)
    {
        if (!sawLine(pattern, from))
            return -1;
        const QRegularExpression re(QStringLiteral("^qv-ui: ") + pattern + QStringLiteral(".*$"),
                                    QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = re.match(app->errors(), from);
        return match.capturedEnd(0) + 1;
    }

    // Puts path into the file-name field of the file dialog titled title (a pattern).
    bool enterPath(const QString &title, const QString &path, qsizetype from)
    {
        if (!click(QStringLiteral("file dialog ") + title + QStringLiteral(" name field"), from))
            return false;
        key(QStringLiteral("ctrl+a"));
        type(path);
        return true;
    }

    static void type(const QString &text)
    {
        xdotoolOutput(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }
    static void key(const QString &keys)
    {
        xdotoolOutput(
            {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), keys});
    }

    std::unique_ptr<AppRun> app;
    const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR");
};

// The reported menu row of a book on the shelf or in a drop-down: its name is drawn isolated.
QString bookRow(const QString &name)
{
    return QStringLiteral("menu 《.?") + QRegularExpression::escape(name) + QStringLiteral(".?》");
}

// A new chapter or note starts with a paragraph's indent, two full-width spaces.
const QString kIndent = QStringLiteral("　　");

const char *const kArticle =
    "SELECT name, type, volumeId, text, sync FROM tb_article WHERE id = ?1";

} // namespace

TEST_F(WritersRoadTest, AWritersWholeRoadIsStoredStepByStepAndComesBackAfterARestart)
{
    // 1. The first start asks for the agreement; the main window follows it.
    startRoad();
    ASSERT_FALSE(reported(QStringLiteral("agree button"), 0).isEmpty())
        << "executable " << roadExecutable().toStdString();
    shoot(QStringLiteral("1_agreement"));
    ASSERT_TRUE(click(QStringLiteral("agree button"), 0));
    ASSERT_TRUE(sawLine(QStringLiteral("main window painted "), 0));
    const QStringList closeButton = reported(QStringLiteral("close button"), 0);
    ASSERT_FALSE(closeButton.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(database()));
    EXPECT_EQ(rows("SELECT count(*) FROM tb_book"), Rows{{QStringLiteral("0")}});

    // 2. A book with a cover: the picture is chosen in the file dialog by its path and cropped.
    const QString picture = home.filePath(QStringLiteral("pictures/harbour.png"));
    QDir().mkpath(QFileInfo(picture).absolutePath());
    QImage source(600, 500, QImage::Format_RGB32);
    source.fill(QColor(0x33, 0x66, 0x99));
    ASSERT_TRUE(source.save(picture));

    qsizetype from = app->mark();
    ASSERT_TRUE(clickLatest(QStringLiteral("new book button")));
    ASSERT_TRUE(click(QStringLiteral("book name field"), from));
    type(QStringLiteral("Road Book"));
    const QStringList confirmBook = reported(QStringLiteral("book confirm button"), from);
    qsizetype picking = app->mark();
    ASSERT_TRUE(click(QStringLiteral("book cover picker"), from));
    ASSERT_TRUE(enterPath(QStringLiteral("选择图片"), picture, picking));
    // Return in the file dialog would also confirm the book dialog beneath it, before the
    // cover is cropped: the dialog's own button opens the file. Tab first closes the field's
    // completion list, which would take the click.
    key(QStringLiteral("Tab"));
    ASSERT_TRUE(click(QStringLiteral("file dialog 选择图片 accept button"), picking));
    ASSERT_FALSE(reported(QStringLiteral("dialog button 确定"), picking).isEmpty())
        << "the crop dialog";
    shoot(QStringLiteral("2_crop"));
    ASSERT_TRUE(click(QStringLiteral("dialog button 确定"), picking));
    EXPECT_FALSE(app->errors().mid(picking).contains(QStringLiteral("qv-ui: shelf holds")))
        << "the book was made before its cover was chosen";
    qsizetype made = app->mark();
    ASSERT_FALSE(confirmBook.isEmpty());
    clickAt(confirmBook);
    const qsizetype oneBook = after(QStringLiteral("shelf holds 1, last Road Book$"), made);
    ASSERT_GE(oneBook, 0);
    const QStringList bookCell = reported(QStringLiteral("last shelf item"), oneBook);
    ASSERT_FALSE(bookCell.isEmpty());
    shoot(QStringLiteral("2_shelf"));

    const Rows books = rows("SELECT id, name, author, flag, cover, sync FROM tb_book");
    ASSERT_EQ(books.size(), 1) << describe(books).toStdString();
    const QString bookId = books[0][0];
    EXPECT_EQ(books[0].mid(1, 3), (QStringList{QStringLiteral("Road Book"), QStringLiteral("未知"),
                                               QStringLiteral("新作品")}));
    EXPECT_EQ(books[0][5], QStringLiteral("add"));
    // The cover is a copy in the application's own folder, cut to three wide by four high.
    const QString cover = books[0][4];
    EXPECT_FALSE(cover.isEmpty());
    EXPECT_NE(cover, picture);
    EXPECT_TRUE(cover.startsWith(dataFolder())) << cover.toStdString();
    const QSize coverSize = QImageReader(cover).size();
    ASSERT_TRUE(coverSize.isValid()) << cover.toStdString();
    EXPECT_NEAR(coverSize.width() * 4.0 / coverSize.height(), 3.0, 0.05)
        << coverSize.width() << "x" << coverSize.height();
    EXPECT_EQ(rows("SELECT name, text FROM tb_article WHERE bookId = ?1 AND type = 'relate' "
                   "ORDER BY seq",
                   {bookId}),
              (Rows{{QStringLiteral("作品设定"), kIndent},
                    {QStringLiteral("作品大纲"), kIndent},
                    {QStringLiteral("角色设定"), kIndent},
                    {QStringLiteral("灵感记录"), kIndent}}));

    // 3. The book opens in the editor; the catalog's menus make a volume and three chapters.
    from = app->mark();
    clickAt(bookCell);
    const QStringList shelfEntry = reported(QStringLiteral("editor title entry 书架"), from);
    const QStringList findEntry = reported(QStringLiteral("editor title entry 查找替换"), from);
    ASSERT_TRUE(click(QStringLiteral("catalog space"), from, "3"));
    const qsizetype volumeMenu = app->mark();
    ASSERT_TRUE(click(QStringLiteral("menu 新建分卷"), from));
    ASSERT_TRUE(click(QStringLiteral("dialog button 确定"), volumeMenu));
    const char *const volumes = "SELECT id, name, sync FROM tb_volume WHERE bookId = ?1";
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(volumes, {bookId}).size() == 1; }, 60000));
    const Rows volume = rows(volumes, {bookId});
    const QString volumeId = volume[0][0];
    EXPECT_EQ(volume[0].mid(1), (QStringList{QStringLiteral("第1卷"), QStringLiteral("add")}));

    const char *const chapters =
        "SELECT id, name, volumeId FROM tb_article WHERE bookId = ?1 AND type = 'chapter' "
        "ORDER BY seq";
    QStringList chapterIds;
    for (const QString &name :
         {QStringLiteral("第1章"), QStringLiteral("第2章"), QStringLiteral("第3章")}) {
        SCOPED_TRACE(name.toStdString());
        from = app->mark();
        ASSERT_TRUE(clickLatest(QStringLiteral("catalog row ") + volumeId, "3"));
        const qsizetype menu = app->mark();
        ASSERT_TRUE(click(QStringLiteral("menu 新建章节"), from));
        // The dialog proposes the name that follows the volume's last chapter.
        ASSERT_TRUE(sawLine(QStringLiteral("chapter dialog proposes ") + name + u'$', menu));
        ASSERT_TRUE(click(QStringLiteral("dialog button 确定"), menu));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return rows(chapters, {bookId}).size() == chapterIds.size() + 1; }, 60000));
        const QStringList added = rows(chapters, {bookId}).last();
        EXPECT_EQ(added.mid(1), (QStringList{name, volumeId}));
        chapterIds << added[0];
    }
    shoot(QStringLiteral("3_catalog"));
    const QString first = chapterIds[0];
    const QString second = chapterIds[1];
    const QString third = chapterIds[2];

    // 4. Typing. The first chapter opens in the tab, the others in new tabs beside it.
    from = app->mark();
    ASSERT_TRUE(clickLatest(QStringLiteral("catalog row ") + first));
    ASSERT_TRUE(click(QStringLiteral("chapter text"), from));
    type(QStringLiteral("the road starts here"));
    ASSERT_TRUE(waitForRows("SELECT text FROM tb_article WHERE id = ?1", {first},
                            {{kIndent + QStringLiteral("the road starts here")}}))
        << describe(rows(kArticle, {first})).toStdString();

    // Each new tab's page is painted, its text and title where they show, before the next.
    QStringList secondText;
    QStringList secondTitle;
    for (const QString &id : {third, second}) {
        from = app->mark();
        ASSERT_TRUE(clickLatest(QStringLiteral("catalog row ") + id, "3"));
        ASSERT_TRUE(click(QStringLiteral("menu 在新标签页打开"), from));
        ASSERT_TRUE(sawLine(QStringLiteral("open tabs .*; current ") + id + u'$', from));
        secondText = reported(QStringLiteral("chapter text"), from);
        secondTitle = reported(QStringLiteral("text field 无标题章节"), from);
        ASSERT_FALSE(secondText.isEmpty() || secondTitle.isEmpty());
    }
    ASSERT_TRUE(
        sawLine(QStringLiteral("open tabs %1,%2,%3; current %3$").arg(first, third, second), from));
    clickAt(secondText);
    type(QStringLiteral("the road bends at the harbour"));
    ASSERT_TRUE(waitForRows("SELECT text FROM tb_article WHERE id = ?1", {second},
                            {{kIndent + QStringLiteral("the road bends at the harbour")}}))
        << describe(rows(kArticle, {second})).toStdString();
    shoot(QStringLiteral("4_typed"));

    // 5. A rename from the catalog while the chapter's tab is open, then a key typed into the
    // tab's title: both are stored, the key after the new name.
    from = app->mark();
    ASSERT_TRUE(clickLatest(QStringLiteral("catalog row ") + second, "3"));
    qsizetype menu = app->mark();
    ASSERT_TRUE(click(QStringLiteral("menu 重命名"), from));
    ASSERT_TRUE(click(QStringLiteral("text field 请输入新的章节名"), menu));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("Fog Harbour"));
    ASSERT_TRUE(click(QStringLiteral("dialog button 确定"), menu));
    ASSERT_TRUE(waitForRows("SELECT name FROM tb_article WHERE id = ?1", {second},
                            {{QStringLiteral("Fog Harbour")}}))
        << describe(rows(kArticle, {second})).toStdString();
    clickAt(secondTitle);
    key(QStringLiteral("End"));
    type(QStringLiteral("X"));
    ASSERT_TRUE(waitForRows("SELECT name, text FROM tb_article WHERE id = ?1", {second},
                            {{QStringLiteral("Fog HarbourX"),
                              kIndent + QStringLiteral("the road bends at the harbour")}}))
        << describe(rows(kArticle, {second})).toStdString();

    shoot(QStringLiteral("5_renamed"));

    // 6. "查找替换": "road" found in the open chapter and replaced in its whole text ("替换全文");
    // the other chapters keep theirs.
    from = app->mark();
    ASSERT_FALSE(findEntry.isEmpty());
    clickAt(findEntry);
    ASSERT_TRUE(click(QStringLiteral("text field 查找"), from));
    type(QStringLiteral("road"));
    menu = app->mark();
    ASSERT_TRUE(click(QStringLiteral("find bar replaceToggle"), from));
    ASSERT_TRUE(click(QStringLiteral("text field 替换"), menu));
    type(QStringLiteral("path"));
    ASSERT_TRUE(click(QStringLiteral("find bar replaceArticle"), menu));
    ASSERT_TRUE(sawLine(QStringLiteral("toast 替换完成$"), menu));
    shoot(QStringLiteral("6_replaced"));
    ASSERT_TRUE(waitForRows("SELECT name, text FROM tb_article WHERE id = ?1", {second},
                            {{QStringLiteral("Fog HarbourX"),
                              kIndent + QStringLiteral("the path bends at the harbour")}}))
        << describe(rows(kArticle, {second})).toStdString();
    EXPECT_EQ(rows("SELECT text FROM tb_article WHERE id = ?1", {first}),
              Rows{{kIndent + QStringLiteral("the road starts here")}});
    ASSERT_TRUE(click(QStringLiteral("find bar findClose"), from));

    // 7. The first chapter is deleted from its catalog menu: its tab closes and the recycle bin
    // keeps its name and text.
    from = app->mark();
    ASSERT_TRUE(clickLatest(QStringLiteral("catalog row ") + first, "3"));
    menu = app->mark();
    ASSERT_TRUE(click(QStringLiteral("menu 删除章节"), from));
    ASSERT_TRUE(click(QStringLiteral("dialog button 删除"), menu));
    ASSERT_TRUE(sawLine(QStringLiteral("open tabs %1,%2; current %2$").arg(third, second), menu));
    const char *const bin = "SELECT id, name, type, bookName, text, sync FROM tb_recycle";
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(bin).size() == 1; }, 60000))
        << describe(rows(bin)).toStdString();
    Rows kept = rows(bin);
    const QString recycleId = kept[0][0];
    EXPECT_EQ(kept[0].mid(1), (QStringList{QStringLiteral("第1章"), QStringLiteral("chapter"),
                                           QStringLiteral("Road Book"),
                                           kIndent + QStringLiteral("the road starts here"),
                                           QStringLiteral("add")}));
    // A row the service never saw goes at once, without a tombstone.
    EXPECT_TRUE(rows(kArticle, {first}).isEmpty())
        << describe(rows(kArticle, {first})).toStdString();

    // Back to the shelf, then to "回收站": the entry is restored into the book as a chapter.
    shoot(QStringLiteral("7_deleted"));
    from = app->mark();
    ASSERT_FALSE(shelfEntry.isEmpty());
    clickAt(shelfEntry);
    ASSERT_TRUE(sawLine(QStringLiteral("editor window closed$"), from));
    ASSERT_TRUE(clickLatest(QStringLiteral("rail 回收站")));
    ASSERT_TRUE(click(QStringLiteral("recycle row ") + recycleId, from));
    const qsizetype recovery = app->mark();
    ASSERT_TRUE(click(QStringLiteral("recycle recover button"), from));
    ASSERT_TRUE(sawLine(QStringLiteral("recovery dialog lists 1 books$"), recovery));
    menu = app->mark();
    ASSERT_TRUE(click(QStringLiteral("recovery book field"), recovery));
    ASSERT_TRUE(click(bookRow(QStringLiteral("Road Book")), menu));
    ASSERT_TRUE(click(QStringLiteral("recovery type 章节"), recovery));
    shoot(QStringLiteral("7_recovery"));
    ASSERT_TRUE(click(QStringLiteral("dialog button 确定"), recovery));
    ASSERT_TRUE(sawLine(QStringLiteral("toast 恢复成功$"), recovery));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(bin).isEmpty(); }, 60000))
        << describe(rows(bin)).toStdString();
    const Rows restored =
        rows("SELECT name, volumeId, text, sync FROM tb_article WHERE bookId = ?1 "
             "AND type = 'chapter' AND id NOT IN (?2, ?3)",
             {bookId, second, third});
    EXPECT_EQ(restored, (Rows{{QStringLiteral("第1章"),
                               {},
                               kIndent + QStringLiteral("the road starts here"),
                               QStringLiteral("add")}}));

    // 8. A second book, made and deleted from its shelf menu: the process keeps running, the
    // first book is untouched and the deleted one's notes are in the bin.
    from = app->mark();
    ASSERT_TRUE(clickLatest(QStringLiteral("rail 首页")));
    ASSERT_TRUE(clickLatest(QStringLiteral("new book button")));
    ASSERT_TRUE(click(QStringLiteral("book name field"), from));
    type(QStringLiteral("Gone Book"));
    made = app->mark();
    key(QStringLiteral("Return"));
    // The cell reported after the reload that put the new book last.
    const qsizetype twoBooks = after(QStringLiteral("shelf holds 2, last Gone Book$"), made);
    ASSERT_GE(twoBooks, 0);
    ASSERT_TRUE(click(QStringLiteral("last shelf item"), twoBooks, "3"));
    ASSERT_TRUE(click(QStringLiteral("shelf menu 删除"), from));
    ASSERT_TRUE(click(QStringLiteral("delete book confirm button"), from));
    ASSERT_TRUE(sawLine(QStringLiteral("shelf holds 1, last Road Book$"), from));
    EXPECT_EQ(app->waitForExit(2000), -1) << app->errors().right(3000).toStdString();
    EXPECT_EQ(rows("SELECT id, name FROM tb_book"), (Rows{{bookId, QStringLiteral("Road Book")}}));
    EXPECT_EQ(
        rows("SELECT count(*) FROM tb_recycle WHERE bookName = 'Gone Book' AND type = 'relate'"),
        Rows{{QStringLiteral("4")}});

    // 9. The book's text export, saved through the save dialog under a path of the test's.
    const QString exported = home.filePath(QStringLiteral("export/road.txt"));
    QDir().mkpath(QFileInfo(exported).absolutePath());
    from = app->mark();
    // The book's cell stays where it was made.
    clickAt(bookCell, "3");
    ASSERT_TRUE(click(QStringLiteral("shelf menu 导出"), from));
    ASSERT_TRUE(click(QStringLiteral("dialog button 确定"), from));
    ASSERT_TRUE(enterPath(QStringLiteral(".*"), exported, from));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(sawLine(QStringLiteral("toast 保存成功$"), from));
    shoot(QStringLiteral("9_exported"));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("第1卷 Fog HarbourX\n\n　　the path bends at the harbour\n\n"
                             "第1卷 第3章\n\n　　\n\n"
                             "第1章\n\n　　the road starts here\n\n"
                             "作品设定\n\n　　\n\n作品大纲\n\n　　\n\n角色设定\n\n　　\n\n"
                             "灵感记录\n\n　　\n\n"));

    // 10. The window's close button ends the process with success.
    clickAt(closeButton);
    ASSERT_EQ(app->waitForExit(), 0) << app->errors().right(3000).toStdString();
    {
        const auto store = KvStoreDatabase::open(kvFolder());
        ASSERT_NE(store, nullptr);
        const KvValue *agreed = store->find(QStringLiteral("isAgreeAgreement"));
        ASSERT_NE(agreed, nullptr);
        EXPECT_TRUE(std::holds_alternative<bool>(*agreed) && std::get<bool>(*agreed));
        const KvValue *tabs = store->find(TabListRules::tabIdsKey(bookId));
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(std::holds_alternative<QString>(*tabs));
        EXPECT_EQ(TabListRules::splitIds(std::get<QString>(*tabs)), (QStringList{third, second}));
    }
    EXPECT_EQ(rows("SELECT name, text FROM tb_article WHERE id = ?1", {second}),
              (Rows{{QStringLiteral("Fog HarbourX"),
                     kIndent + QStringLiteral("the path bends at the harbour")}}));

    // 11. A restart: no agreement again, the library is there, and opening the book brings
    // back its open tabs with the same one current.
    startRoad();
    from = 0;
    ASSERT_TRUE(sawLine(QStringLiteral("shelf holds 1, last Road Book$"), from));
    EXPECT_FALSE(app->errors().contains(QStringLiteral("agree button")));
    ASSERT_TRUE(click(QStringLiteral("last shelf item"), from));
    ASSERT_TRUE(sawLine(QStringLiteral("open tabs %1,%2; current %2$").arg(third, second), from));
    ASSERT_TRUE(sawLine(QStringLiteral("chapter text at "), from));
    shoot(QStringLiteral("11_restarted"));
    ASSERT_TRUE(click(QStringLiteral("editor close button"), from));
    ASSERT_EQ(app->waitForExit(), 0) << app->errors().right(3000).toStdString();
    EXPECT_EQ(
        rows("SELECT name, volumeId, text FROM tb_article WHERE bookId = ?1 AND type = 'chapter' "
             "ORDER BY seq",
             {bookId}),
        (Rows{{QStringLiteral("Fog HarbourX"), volumeId,
               kIndent + QStringLiteral("the path bends at the harbour")},
              {QStringLiteral("第3章"), volumeId, kIndent},
              {QStringLiteral("第1章"), {}, kIndent + QStringLiteral("the road starts here")}}));
    EXPECT_TRUE(QFileInfo::exists(cover));
}
