// The start-up baseline: a bare Qt Widgets window of the application's first size (1050 x 720,
// without a frame, as the application's), reporting its first paint the way the application
// reports its main window's: "qv-ui: bare window painted <ms since the epoch>" on stderr.
// With --text it also draws a line of Chinese in the default font, so that the font set-up
// every text pays is in the figure too.
#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {
class BareWindow final : public QWidget
{
public:
    bool text = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (text)
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("墨屿写作：书架上还没有作品"));
        if (!m_painted) {
            m_painted = true;
            std::fprintf(stderr, "qv-ui: bare window painted %lld\n",
                         static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stderr);
        }
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    window.text = app.arguments().contains(QStringLiteral("--text"));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(1050, 720);
    window.show();
    return app.exec();
}
