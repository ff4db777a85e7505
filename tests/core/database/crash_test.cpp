#include "core/database/tb_article/article_helper.h"
#include "db_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

// A save reported to the writer as done must survive the process being killed at any moment,
// and the file must stay sound. The child below saves a growing chapter in a loop and reports
// each completed save's length on stdout; the parent kills it with SIGKILL at random moments.

namespace {

const char *kDbEnv = "QV_CRASH_CHILD_DB";
const char *kArticleEnv = "QV_CRASH_CHILD_ARTICLE";
constexpr int kBase = 20'000;

QString chapterText(qsizetype length)
{
    return QString(length, QChar(u'字'));
}

} // namespace

// Run only as the child of the test below (it is disabled for a normal run).
TEST(CrashTest, DISABLED_SaveLoopChild)
{
    const QString path = qEnvironmentVariable(kDbEnv);
    const QString id = qEnvironmentVariable(kArticleEnv);
    if (path.isEmpty() || id.isEmpty())
        GTEST_SKIP();
    await(KvStore::init());
    await(AppDb::initAt(path));
    qsizetype length = await(ArticleHelper::queryById(id))->text.size();
    for (;;) {
        ++length;
        await(ArticleHelper::updateText(id, chapterText(length)));
        // Only now is the save reported: the job has committed.
        std::printf("saved %lld\n", static_cast<long long>(length));
        std::fflush(stdout);
    }
}

class SigkillTest : public DbFixture
{
};

TEST_F(SigkillTest, ASaveReportedCommittedSurvivesSigkill)
{
    const Article chapter =
        *await(ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("第一章"),
                                     QStringLiteral("b"), QString(), false));
    await(ArticleHelper::updateText(chapter.id, chapterText(kBase)));
    AppDb::shutdown();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDbEnv), path);
    env.insert(QString::fromLatin1(kArticleEnv), chapter.id);
    QRandomGenerator random(20261215);
    qsizetype committed = kBase;
    int killedWhileSaving = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=CrashTest.DISABLED_SaveLoopChild")});
        ASSERT_TRUE(child.waitForStarted(20'000));
        QByteArray out;
        // Let it save for a while, then kill it at a random moment.
        while (!out.contains("saved ") && child.state() == QProcess::Running) {
            child.waitForReadyRead(20'000);
            out += child.readAllStandardOutput();
        }
        QThread::msleep(random.bounded(1, 120));
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(20'000));
        out += child.readAllStandardOutput();
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << child.readAllStandardError().toStdString();

        qsizetype reported = 0;
        for (const QByteArray &line : out.split('\n')) {
            if (line.startsWith("saved "))
                reported = line.mid(6).toLongLong();
        }
        ASSERT_GT(reported, committed) << out.toStdString();

        DbConnection check;
        check.open(path);
        EXPECT_EQ(check.queryColumn("PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
        DbStatement read = check.prepare("SELECT text FROM tb_article WHERE id = ?");
        read.bind(1, chapter.id);
        ASSERT_TRUE(read.step());
        const QString stored = read.text(0);
        // The last reported save, or the one after it when the kill fell between its commit
        // and its report.
        EXPECT_TRUE(stored == chapterText(reported) || stored == chapterText(reported + 1))
            << "stored " << stored.size() << ", reported " << reported;
        EXPECT_EQ(stored.count(QChar(u'字')), stored.size());
        killedWhileSaving += stored.size() == reported + 1 ? 1 : 0;
        committed = stored.size();
    }
    RecordProperty("killedBetweenCommitAndReport", killedWhileSaving);
    std::printf("30 kills, %lld saves reported, %d kills between a commit and its report\n",
                static_cast<long long>(committed - kBase), killedWhileSaving);
}
