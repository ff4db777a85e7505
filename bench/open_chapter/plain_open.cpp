// The baseline of the long-chapter opening measurement (bench/open_chapter/open_chapter.sh): a
// plain editor started on a text file, as a writer starts a plain editor on it: a QTextEdit in
// a window of the editor window's size, the file read and set as plain text before the window
// shows. Reports on stderr, as the application does with QV_REPORT_UI_EVENTS set, at each paint
// of the text that shows it at another scroll value than the paint before:
//   "qv-ui: plain text shows <v> of <max> painted <ms since the epoch>"
//
//   plain_open <text file>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QScrollBar>
#include <QTextEdit>
#include <cstdio>

namespace {
void report(const QString &line)
{
    std::fprintf(stderr, "qv-ui: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

class PaintWatch final : public QObject
{
public:
    explicit PaintWatch(QTextEdit *edit)
        : m_edit(edit)
    {
        edit->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == m_edit->viewport() && !m_edit->document()->isEmpty()) {
            const QScrollBar *bar = m_edit->verticalScrollBar();
            if (bar->value() != m_told) {
                m_told = bar->value();
                report(QStringLiteral("plain text shows %1 of %2 painted %3")
                           .arg(bar->value())
                           .arg(bar->maximum())
                           .arg(QDateTime::currentMSecsSinceEpoch()));
            }
        }
        return false;
    }

private:
    QTextEdit *m_edit;
    int m_told = -1;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: plain_open <text file>\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "plain_open: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextEdit edit;
    edit.setAcceptRichText(false);
    PaintWatch watch(&edit);
    edit.setPlainText(QString::fromUtf8(file.readAll()));
    edit.resize(1050, 720);
    edit.show();
    return QApplication::exec();
}
