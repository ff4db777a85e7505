// Draws the editor's packaged pictures (theme papers with their swatches and landscape
// variants, the built-in backgrounds, the effect previews, masks and textures) into a resource
// folder. Every picture is made here from gradients, shapes and seeded noise, so the output is
// the same on every run; it is committed and only re-made when a picture changes.
//
//   make_papers <output folder>      (the folder that holds "assets/")

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <functional>

namespace {
using Scene = std::function<void(QPainter &, const QSizeF &, QRandomGenerator &)>;

QString outDir;
QStringList written;

void save(const QImage &image, const QString &relative)
{
    const QString path = QDir(outDir).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "png");
    writer.setQuality(0); // for PNG: the strongest compression
    if (!writer.write(image))
        qFatal("cannot write %s", qPrintable(path));
    written << relative;
}

// The resource file that packs every picture written.
void writeResourceFile()
{
    QFile qrc(QDir(outDir).filePath(QStringLiteral("editor_look.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the resource file");
    QString text = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
    for (const QString &path : written)
        text += QStringLiteral("    <file>") + path + QStringLiteral("</file>\n");
    text += QStringLiteral("</qresource>\n</RCC>\n");
    qrc.write(text.toUtf8());
}

QImage render(const Scene &scene, QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(seed);
    scene(p, QSizeF(size), rng);
    p.end();
    return image;
}

double rnd(QRandomGenerator &rng, double lo, double hi)
{
    return lo + rng.generateDouble() * (hi - lo);
}

// Soft grain: noise drawn small and smoothed up, so it reads as paper fibre, not static.
void grain(QPainter &p, const QSizeF &s, QRandomGenerator &rng, int strength, int cell = 6)
{
    cell = qMax(cell, 4); // finer grain would not compress and is not seen behind text
    const QSize small(qMax(2, int(s.width() / cell)), qMax(2, int(s.height() / cell)));
    QImage noise(small, QImage::Format_ARGB32);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const int v = rng.bounded(2) ? 255 : 0;
            noise.setPixel(x, y, qRgba(v, v, v, rng.bounded(strength + 1)));
        }
    }
    p.drawImage(QRectF(QPointF(0, 0), s),
                noise.scaled(s.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void vertical(QPainter &p, const QSizeF &s, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(0, 0, 0, s.height());
    for (const auto &[at, colour] : stops)
        g.setColorAt(at, colour);
    p.fillRect(QRectF(QPointF(0, 0), s), g);
}

void diagonal(QPainter &p, const QSizeF &s, QColor a, QColor b)
{
    QLinearGradient g(0, 0, s.width(), s.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(QRectF(QPointF(0, 0), s), g);
}

void veins(QPainter &p, const QSizeF &s, QRandomGenerator &rng, QColor colour, int count)
{
    for (int i = 0; i < count; ++i) {
        QPainterPath path;
        double x = rnd(rng, 0, s.width()), y = rnd(rng, 0, s.height());
        path.moveTo(x, y);
        for (int k = 0; k < 6; ++k) {
            const double nx = x + rnd(rng, -0.3, 0.3) * s.width();
            const double ny = y + rnd(rng, -0.15, 0.25) * s.height();
            path.quadTo(x + rnd(rng, -40, 40), y + rnd(rng, -40, 40), nx, ny);
            x = nx;
            y = ny;
        }
        QColor c = colour;
        c.setAlpha(rng.bounded(25, 70));
        p.setPen(QPen(c, rnd(rng, 0.6, 2.2)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

void hills(QPainter &p, const QSizeF &s, QRandomGenerator &rng, double baseline, double height,
           QColor colour)
{
    QPainterPath path;
    path.moveTo(0, s.height());
    const int steps = 24;
    double phase = rnd(rng, 0, 6.28);
    for (int i = 0; i <= steps; ++i) {
        const double x = s.width() * i / steps;
        const double y = s.height() * baseline -
                         height * s.height() *
                             (0.5 + 0.35 * std::sin(i * 0.55 + phase) + 0.15 * std::sin(i * 1.7));
        path.lineTo(x, y);
    }
    path.lineTo(s.width(), s.height());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void dots(QPainter &p, const QSizeF &s, QRandomGenerator &rng, int count, QColor colour,
          double rMin, double rMax)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QColor c = colour;
        c.setAlpha(rng.bounded(qMax(1, colour.alpha() / 3), colour.alpha() + 1));
        p.setBrush(c);
        const double r = rnd(rng, rMin, rMax);
        p.drawEllipse(QPointF(rnd(rng, 0, s.width()), rnd(rng, 0, s.height())), r, r);
    }
}

void petals(QPainter &p, const QSizeF &s, QRandomGenerator &rng, int count, QColor colour)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(rnd(rng, 0, s.width()), rnd(rng, 0, s.height()));
        p.rotate(rnd(rng, 0, 360));
        QColor c = colour;
        c.setAlpha(rng.bounded(90, 220));
        p.setBrush(c);
        const double r = rnd(rng, 4, 10);
        p.drawEllipse(QRectF(-r, -r / 2.2, 2 * r, r / 1.1));
        p.restore();
    }
}

void clouds(QPainter &p, const QSizeF &s, QRandomGenerator &rng, int count, QColor colour)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(rnd(rng, -0.1, 1.1) * s.width(), rnd(rng, 0.05, 0.6) * s.height());
        const double w = rnd(rng, 0.2, 0.45) * s.width();
        for (int k = 0; k < 5; ++k) {
            QColor col = colour;
            col.setAlpha(colour.alpha() * (5 - k / 2) / 5);
            p.setBrush(col);
            p.drawEllipse(c + QPointF((k - 2) * w * 0.22, (k % 2) * w * 0.05), w * 0.25,
                          w * rnd(rng, 0.12, 0.18));
        }
    }
}

void leaf(QPainter &p, QPointF at, double length, double angle, QColor colour)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    QPainterPath path;
    path.moveTo(0, 0);
    path.quadTo(length * 0.5, -length * 0.16, length, 0);
    path.quadTo(length * 0.5, length * 0.16, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

void stripes(QPainter &p, const QSizeF &s, QColor colour, double gap)
{
    p.setPen(QPen(colour, gap * 0.35));
    for (double x = -s.height(); x < s.width(); x += gap)
        p.drawLine(QPointF(x, s.height()), QPointF(x + s.height(), 0));
}

void boat(QPainter &p, QPointF at, double w, QColor colour)
{
    QPainterPath hull;
    hull.moveTo(at + QPointF(-w / 2, 0));
    hull.quadTo(at + QPointF(0, w * 0.22), at + QPointF(w / 2, 0));
    hull.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(hull);
    p.setPen(QPen(colour, w * 0.03));
    p.drawLine(at + QPointF(w * 0.05, 0), at + QPointF(w * 0.05, -w * 0.5));
    QColor sail = colour;
    sail.setAlpha(150);
    p.setPen(Qt::NoPen);
    p.setBrush(sail);
    p.drawPolygon(QPolygonF{at + QPointF(w * 0.08, -w * 0.48), at + QPointF(w * 0.35, -w * 0.08),
                            at + QPointF(w * 0.08, -w * 0.08)});
}

void umbrella(QPainter &p, QPointF at, double r, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPie(QRectF(at.x() - r, at.y() - r * 0.6, 2 * r, 1.2 * r), 0, 180 * 16);
    p.setPen(QPen(colour.darker(140), r * 0.03));
    for (int i = 1; i < 6; ++i) {
        const double a = M_PI * i / 6;
        p.drawLine(at, at + QPointF(-std::cos(a) * r, -std::sin(a) * r * 0.6));
    }
    p.setPen(QPen(QColor(0x5a, 0x3d, 0x2a), r * 0.04));
    p.drawLine(at, at + QPointF(0, r * 1.1));
}

void figure(QPainter &p, QPointF at, double h, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at + QPointF(0, -h * 0.88), h * 0.07, h * 0.07);
    QPainterPath cloak;
    cloak.moveTo(at + QPointF(-h * 0.06, -h * 0.8));
    cloak.lineTo(at + QPointF(-h * 0.28, 0));
    cloak.lineTo(at + QPointF(h * 0.18, 0));
    cloak.lineTo(at + QPointF(h * 0.06, -h * 0.8));
    cloak.closeSubpath();
    p.drawPath(cloak);
    p.drawEllipse(QRectF(at.x() - h * 0.22, at.y() - h * 0.98, h * 0.44, h * 0.08)); // hat
    p.setPen(QPen(colour, h * 0.02));
    p.drawLine(at + QPointF(h * 0.1, -h * 0.55), at + QPointF(h * 0.45, -h * 0.95)); // sword
}

void cat(QPainter &p, QPointF at, double h, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(at.x() - h * 0.35, at.y() - h * 0.55, h * 0.7, h * 0.55));
    p.drawEllipse(QRectF(at.x() - h * 0.22, at.y() - h * 0.95, h * 0.44, h * 0.42));
    p.drawPolygon(QPolygonF{at + QPointF(-h * 0.2, -h * 0.82), at + QPointF(-h * 0.16, -h * 1.05),
                            at + QPointF(-h * 0.04, -h * 0.9)});
    p.drawPolygon(QPolygonF{at + QPointF(h * 0.2, -h * 0.82), at + QPointF(h * 0.16, -h * 1.05),
                            at + QPointF(h * 0.04, -h * 0.9)});
    p.setPen(QPen(colour, h * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath tail;
    tail.moveTo(at + QPointF(h * 0.3, -h * 0.1));
    tail.quadTo(at + QPointF(h * 0.7, -h * 0.1), at + QPointF(h * 0.55, -h * 0.5));
    p.drawPath(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xe0, 0x70));
    p.drawEllipse(at + QPointF(-h * 0.09, -h * 0.76), h * 0.035, h * 0.05);
    p.drawEllipse(at + QPointF(h * 0.09, -h * 0.76), h * 0.035, h * 0.05);
}

void monster(QPainter &p, QPointF at, double h, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(at.x() - h * 0.35, at.y() - h, h * 0.7, h), h * 0.3, h * 0.3);
    p.drawPolygon(QPolygonF{at + QPointF(-h * 0.25, -h * 0.92), at + QPointF(-h * 0.32, -h * 1.2),
                            at + QPointF(-h * 0.1, -h * 0.98)});
    p.drawPolygon(QPolygonF{at + QPointF(h * 0.25, -h * 0.92), at + QPointF(h * 0.32, -h * 1.2),
                            at + QPointF(h * 0.1, -h * 0.98)});
    p.setBrush(Qt::white);
    p.drawEllipse(at + QPointF(0, -h * 0.68), h * 0.16, h * 0.16);
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.drawEllipse(at + QPointF(h * 0.03, -h * 0.66), h * 0.07, h * 0.07);
    p.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i)
        p.drawPolygon(QPolygonF{at + QPointF(-h * 0.2 + i * h * 0.1, -h * 0.38),
                                at + QPointF(-h * 0.15 + i * h * 0.1, -h * 0.28),
                                at + QPointF(-h * 0.1 + i * h * 0.1, -h * 0.38)});
}

QColor rgb(quint32 v, int alpha = 255)
{
    QColor c = QColor::fromRgb(v);
    c.setAlpha(alpha);
    return c;
}

// The theme pictures by name.
Scene themeScene(const QString &name)
{
    if (name == u"黄石纹")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            diagonal(p, s, rgb(0xEEDCB0), rgb(0xDCC38E));
            grain(p, s, r, 50);
            veins(p, s, r, rgb(0x8A6A33), 26);
        };
    if (name == u"羊皮纸")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            QRadialGradient g(s.width() / 2, s.height() / 2, std::hypot(s.width(), s.height()) / 2);
            g.setColorAt(0, rgb(0xF3E3C3));
            g.setColorAt(0.75, rgb(0xE6CFA1));
            g.setColorAt(1, rgb(0xC9A871));
            p.fillRect(QRectF(QPointF(0, 0), s), g);
            grain(p, s, r, 60);
        };
    if (name == u"羊皮纸2")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xEFE2C8)}, {1, rgb(0xE2CFAB)}});
            grain(p, s, r, 45, 3);
            dots(p, s, r, 40, rgb(0xB08A55, 40), 6, 30);
        };
    if (name == u"条纹")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &) {
            p.fillRect(QRectF(QPointF(0, 0), s), rgb(0xF4F1EA));
            stripes(p, s, rgb(0xE5DED0), 22);
        };
    if (name == u"星空蓝")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0x0B1437)}, {0.6, rgb(0x1B2A63)}, {1, rgb(0x33407E)}});
            dots(p, s, r, int(s.width() * s.height() / 900), rgb(0xFFFFFF, 230), 0.4, 1.6);
            dots(p, s, r, 12, rgb(0xCFE0FF, 200), 1.8, 2.6);
        };
    if (name == u"磨砂黑")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            p.fillRect(QRectF(QPointF(0, 0), s), rgb(0x1E1F22));
            grain(p, s, r, 40, 2);
        };
    if (name == u"磨砂白")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            p.fillRect(QRectF(QPointF(0, 0), s), rgb(0xF2F2F0));
            grain(p, s, r, 35, 2);
        };
    if (name == u"孤舟")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xF1F0EA)}, {0.7, rgb(0xE4E6E1)}, {1, rgb(0xD5DAD6)}});
            hills(p, s, r, 0.62, 0.1, rgb(0xB9C2BF, 160));
            boat(p, QPointF(s.width() * 0.62, s.height() * 0.8), s.width() * 0.16, rgb(0x4A4F4E));
            p.setPen(QPen(rgb(0x9AA5A2, 120), 1));
            for (int i = 0; i < 8; ++i)
                p.drawLine(QPointF(s.width() * 0.3 + i * 20, s.height() * 0.83 + i * 4),
                           QPointF(s.width() * 0.5 + i * 25, s.height() * 0.83 + i * 4));
        };
    if (name == u"忆江南")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xEEF0E4)}, {1, rgb(0xDDE3D2)}});
            hills(p, s, r, 0.55, 0.12, rgb(0xA8B8A4, 140));
            hills(p, s, r, 0.7, 0.08, rgb(0x7F9580, 170));
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(0x5A6659, 200));
            for (int i = 0; i < 4; ++i) { // white walls and dark roofs by the water
                const double x = s.width() * (0.1 + i * 0.2);
                p.fillRect(QRectF(x, s.height() * 0.78, s.width() * 0.14, s.height() * 0.06),
                           rgb(0xF7F7F2));
                p.drawRect(QRectF(x - 4, s.height() * 0.77, s.width() * 0.14 + 8, s.height() * 0.015));
            }
        };
    if (name == u"侠客")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xEAE5DA)}, {1, rgb(0xCFC6B4)}});
            hills(p, s, r, 0.9, 0.18, rgb(0x9C958A, 150));
            figure(p, QPointF(s.width() * 0.7, s.height() * 0.9), s.height() * 0.22, rgb(0x3A3632));
        };
    if (name == u"油纸伞")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xF2EDE6)}, {1, rgb(0xE3DACE)}});
            QPen rain(rgb(0xA9A39A, 90), 1);
            p.setPen(rain);
            for (int i = 0; i < 120; ++i) {
                const QPointF a(rnd(r, 0, s.width()), rnd(r, 0, s.height()));
                p.drawLine(a, a + QPointF(-4, 14));
            }
            umbrella(p, QPointF(s.width() * 0.7, s.height() * 0.78), s.width() * 0.16, rgb(0xB8433A));
        };
    if (name == u"渐变1")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &) {
            diagonal(p, s, rgb(0xFAD0C4), rgb(0xA1C4FD));
        };
    if (name == u"渐变2")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &) {
            diagonal(p, s, rgb(0xD4FC79), rgb(0x96E6A1));
        };
    if (name == u"薄雾")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xE9EEF2)}, {1, rgb(0xC9D3DB)}});
            hills(p, s, r, 0.7, 0.15, rgb(0x9AA8B4, 110));
            hills(p, s, r, 0.82, 0.1, rgb(0x7D8C99, 140));
            clouds(p, s, r, 6, rgb(0xFFFFFF, 120));
        };
    if (name == u"落花")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xFFF3F4)}, {1, rgb(0xF9DDE2)}});
            petals(p, s, r, 70, rgb(0xF29CB0));
        };
    if (name == u"落雪")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xDDE7F0)}, {1, rgb(0xF6F9FC)}});
            hills(p, s, r, 0.95, 0.1, rgb(0xFFFFFF));
            dots(p, s, r, 160, rgb(0xFFFFFF, 240), 1, 3.5);
            dots(p, s, r, 60, rgb(0xB8C9D9, 160), 1, 2.5);
        };
    if (name == u"晴空")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0x7DB9EC)}, {1, rgb(0xDCEEFB)}});
            clouds(p, s, r, 4, rgb(0xFFFFFF, 210));
        };
    if (name == u"丛林")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xE5F0DA)}, {1, rgb(0xB9D3A0)}});
            for (int i = 0; i < 60; ++i)
                leaf(p, QPointF(rnd(r, 0, s.width()), rnd(r, 0.5, 1.05) * s.height()),
                     rnd(r, 30, 70), rnd(r, -160, -20), rgb(0x4E8A3E, r.bounded(90, 200)));
        };
    if (name == u"植物")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            p.fillRect(QRectF(QPointF(0, 0), s), rgb(0xF1F3EC));
            p.setPen(QPen(rgb(0x6E8B5A), 2));
            const QPointF root(s.width() * 0.85, s.height());
            p.drawLine(root, root - QPointF(s.width() * 0.1, s.height() * 0.45));
            for (int i = 0; i < 14; ++i) {
                const QPointF at = root - QPointF(s.width() * 0.1 * i / 14, s.height() * 0.45 * i / 14);
                leaf(p, at, rnd(r, 28, 46), i % 2 ? -150 : -30, rgb(0x7FA36A, 200));
            }
        };
    if (name == u"猫咪")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &) {
            vertical(p, s, {{0, rgb(0xFDF3E4)}, {1, rgb(0xF4E1C7)}});
            cat(p, QPointF(s.width() * 0.75, s.height() * 0.95), s.height() * 0.16, rgb(0x5B4A3F));
        };
    if (name == u"怪兽")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xEAF4EF)}, {1, rgb(0xCFE7DC)}});
            dots(p, s, r, 25, rgb(0xFFFFFF, 160), 3, 8);
            monster(p, QPointF(s.width() * 0.72, s.height() * 0.96), s.height() * 0.15,
                    rgb(0x6CBF9A));
        };
    if (name == u"远山")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xF3F1EC)}, {1, rgb(0xE2E6E8)}});
            hills(p, s, r, 0.6, 0.2, rgb(0xB7C3CC, 150));
            hills(p, s, r, 0.72, 0.16, rgb(0x8E9FAC, 170));
            // The front range light enough for dark text over it (contrast 4.5 or more).
            hills(p, s, r, 0.86, 0.1, rgb(0x7E8F9C, 180));
        };
    if (name == u"沙滩")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xA8DCEB)}, {0.55, rgb(0x7CC7DD)}, {0.62, rgb(0xF6E7BF)},
                            {1, rgb(0xEBD49C)}});
            grain(p, QSizeF(s.width(), s.height()), r, 18, 2);
        };
    if (name == u"云朵")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xCFE5F7)}, {1, rgb(0xF5FAFE)}});
            clouds(p, s, r, 7, rgb(0xFFFFFF, 230));
        };
    if (name == u"竹叶")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            p.fillRect(QRectF(QPointF(0, 0), s), rgb(0xF3F6EE));
            p.setPen(QPen(rgb(0x9DBB84), 6));
            p.drawLine(QPointF(s.width() * 0.88, 0), QPointF(s.width() * 0.84, s.height()));
            for (int i = 0; i < 18; ++i)
                leaf(p, QPointF(s.width() * rnd(r, 0.55, 0.9), s.height() * rnd(r, 0, 0.5)),
                     rnd(r, 50, 90), rnd(r, 100, 170), rgb(0x6F9A55, r.bounded(120, 220)));
        };
    if (name == u"地图")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            p.fillRect(QRectF(QPointF(0, 0), s), rgb(0xEFE6D2));
            p.setPen(QPen(rgb(0xC9B98F, 120), 1));
            for (double x = 0; x < s.width(); x += 40)
                p.drawLine(QPointF(x, 0), QPointF(x, s.height()));
            for (double y = 0; y < s.height(); y += 40)
                p.drawLine(QPointF(0, y), QPointF(s.width(), y));
            veins(p, s, r, rgb(0x7A8C6A), 10);
            grain(p, s, r, 30);
        };
    if (name == u"祥云")
        return [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
            vertical(p, s, {{0, rgb(0xF7EEDC)}, {1, rgb(0xEBD9B8)}});
            p.setPen(QPen(rgb(0xC8A46A, 150), 2));
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < 9; ++i) { // curling clouds
                const QPointF c(rnd(r, 0, s.width()), rnd(r, 0, s.height()));
                const double w = rnd(r, 20, 40);
                for (int k = 0; k < 3; ++k)
                    p.drawArc(QRectF(c.x() + k * w * 0.8, c.y() - w / 2, w, w), 0, 180 * 16);
                p.drawLine(c + QPointF(0, 0), c + QPointF(w * 3.2, 0));
            }
        };
    return {};
}

// The eighteen built-in backgrounds: soft colour fields each with its own simple motif.
Scene innerScene(int n)
{
    static const quint32 palette[][2] = {
        {0xF5E9DA, 0xE8D3BA}, {0xE3EEF7, 0xC8DBEA}, {0xE8F3E4, 0xCFE3C7}, {0xF7E4E8, 0xEBC9D1},
        {0xEDE7F6, 0xD5CBEA}, {0xFFF6DD, 0xF3E2B0}, {0xE0F2F1, 0xB8DFDB}, {0xF1F1F1, 0xD9D9D9},
        {0xFBE9E7, 0xF2C9C1}, {0xE8EAF6, 0xC5CAE9}, {0xF9FBE7, 0xE6EEB5}, {0xEFEBE9, 0xD7CCC8},
        {0xE1F5FE, 0xB3E5FC}, {0xFCE4EC, 0xF8BBD0}, {0xF3E5F5, 0xE1BEE7}, {0xE8F5E9, 0xC8E6C9},
        {0xFFF3E0, 0xFFE0B2}, {0xECEFF1, 0xCFD8DC}};
    const quint32 a = palette[n - 1][0], b = palette[n - 1][1];
    return [=](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
        diagonal(p, s, rgb(a), rgb(b));
        switch (n % 6) {
        case 0: dots(p, s, r, 50, rgb(0xFFFFFF, 150), 3, 12); break;
        case 1: stripes(p, s, rgb(0xFFFFFF, 70), 28); break;
        case 2: hills(p, s, r, 0.85, 0.12, QColor::fromRgb(b).darker(115)); break;
        case 3: clouds(p, s, r, 4, rgb(0xFFFFFF, 160)); break;
        case 4: petals(p, s, r, 40, QColor::fromRgb(b).darker(125)); break;
        default: grain(p, s, r, 40); break;
        }
    };
}

void writeTheme(const QString &name, const QString &file, bool landscape, bool thumb, quint32 seed)
{
    const Scene scene = themeScene(name);
    if (!scene)
        qFatal("no scene for %s", qPrintable(name));
    const QString base = QStringLiteral("assets/papers/") + file;
    save(render(scene, QSize(450, 800), seed), base + QStringLiteral(".png"));
    if (landscape)
        save(render(scene, QSize(800, 450), seed + 1), base + QStringLiteral("_landscape.png"));
    if (thumb)
        save(render(scene, QSize(450, 800), seed).copy(0, 200, 450, 450).scaled(
                 96, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
             base + QStringLiteral("_thumb.png"));
}

QImage withAlpha(QSize size, const std::function<void(QPainter &, const QSizeF &)> &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, QSizeF(size));
    return image;
}

void writeEffects()
{
    // Masks laid over the blurred picture: a dark and a light veil.
    save(withAlpha(QSize(64, 64), [](QPainter &p, const QSizeF &s) {
             p.fillRect(QRectF(QPointF(0, 0), s), QColor(0, 0, 0, 110));
         }),
         QStringLiteral("assets/images/img_effects_mask_glass_dark.png"));
    save(withAlpha(QSize(64, 64), [](QPainter &p, const QSizeF &s) {
             p.fillRect(QRectF(QPointF(0, 0), s), QColor(255, 255, 255, 120));
         }),
         QStringLiteral("assets/images/img_effects_mask_glass_light.png"));
    // Paper fibre to multiply over the picture: near-white with darker fibres.
    for (const auto &[size, suffix] :
         {std::pair{QSize(450, 800), QString()}, std::pair{QSize(800, 450), QStringLiteral("_landscape")}}) {
        QRandomGenerator rng(77);
        const QImage vein = render(
            [](QPainter &p, const QSizeF &s, QRandomGenerator &r) {
                p.fillRect(QRectF(QPointF(0, 0), s), rgb(0xE9E2D4));
                grain(p, s, r, 70, 3);
                veins(p, s, r, rgb(0x6B5B45), 40);
            },
            size, 77);
        save(vein, QStringLiteral("assets/images/img_effects_paper_vein") + suffix + QStringLiteral(".png"));
        // Water drops on glass: translucent beads with a light rim.
        save(withAlpha(size,
                       [&rng](QPainter &p, const QSizeF &s) {
                           p.fillRect(QRectF(QPointF(0, 0), s), QColor(0, 0, 0, 60));
                           for (int i = 0; i < 260; ++i) {
                               const QPointF c(rnd(rng, 0, s.width()), rnd(rng, 0, s.height()));
                               const double rr = rnd(rng, 2, 11);
                               QRadialGradient g(c - QPointF(rr / 3, rr / 3), rr);
                               g.setColorAt(0, QColor(255, 255, 255, 170));
                               g.setColorAt(0.7, QColor(255, 255, 255, 40));
                               g.setColorAt(1, QColor(0, 0, 0, 70));
                               p.setPen(Qt::NoPen);
                               p.setBrush(g);
                               p.drawEllipse(c, rr, rr * 1.1);
                           }
                       }),
             QStringLiteral("assets/images/img_effects_glass_water") + suffix + QStringLiteral(".png"));
    }
    // Previews of the seven effects on one small landscape.
    const Scene sample = themeScene(QStringLiteral("远山"));
    const QImage base = render(sample, QSize(120, 120), 5);
    for (int i = 0; i < 7; ++i) {
        QImage icon = base;
        QPainter p(&icon);
        switch (i) {
        case 1: p.fillRect(icon.rect(), QColor(0, 0, 0, 153)); break;
        case 2: p.fillRect(icon.rect(), QColor(0xDB, 0xE0, 0xEA, 153)); break;
        case 3:
        case 4: {
            const QImage soft = base.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .scaled(120, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            p.drawImage(0, 0, soft);
            p.fillRect(icon.rect(), i == 3 ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 120));
            break;
        }
        case 5:
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(icon.rect(), rgb(0xD9CCB4));
            break;
        case 6:
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 14; ++k) {
                p.setBrush(QColor(255, 255, 255, 120));
                p.drawEllipse(QPointF(9 * k % 113 + 6, 37 * k % 109 + 6), 5, 5.5);
            }
            break;
        default: break;
        }
        p.end();
        save(icon, QStringLiteral("assets/icons/ic_effects_item_%1.png").arg(i));
    }
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: make_papers <output folder>");
        return 1;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    struct Theme
    {
        const char16_t *name, *file;
        bool landscape, thumb;
    };
    const Theme themes[] = {
        {u"黄石纹", u"黄石纹", true, true}, {u"羊皮纸", u"羊皮纸", true, true},
        {u"羊皮纸2", u"羊皮纸2", true, true}, {u"条纹", u"条纹", true, true},
        {u"星空蓝", u"星空蓝", true, true}, {u"磨砂黑", u"磨砂黑", true, false},
        {u"磨砂白", u"磨砂白", true, false}, {u"孤舟", u"孤舟", true, true},
        {u"忆江南", u"忆江南", true, true}, {u"侠客", u"侠客", true, true},
        {u"油纸伞", u"油纸伞", true, true}, {u"渐变1", u"渐变1", false, true},
        {u"渐变2", u"渐变2", false, true}, {u"薄雾", u"薄雾", true, true},
        {u"落花", u"落花", true, true}, {u"落雪", u"落雪", true, true},
        {u"晴空", u"晴空", true, true}, {u"丛林", u"丛林", true, true},
        {u"植物", u"植物", true, true}, {u"猫咪", u"猫咪", true, true},
        {u"怪兽", u"怪兽", true, true}, {u"远山", u"远山", true, true},
        {u"沙滩", u"沙滩", true, true}, {u"云朵", u"云朵", true, true},
        {u"竹叶", u"竹叶", true, true}, {u"地图", u"地图", true, true},
    };
    quint32 seed = 1;
    for (const Theme &t : themes)
        writeTheme(QString::fromUtf16(t.name), QString::fromUtf16(t.file), t.landscape, t.thumb,
                   seed += 10);
    // The built-in sheet's first picture is a landscape one only.
    save(render(themeScene(QStringLiteral("祥云")), QSize(800, 450), 500),
         QStringLiteral("assets/papers/祥云_landscape.png"));
    for (int n = 1; n <= 18; ++n)
        save(render(innerScene(n), QSize(450, 800), 600 + n),
             QStringLiteral("assets/papers/inner/%1.png").arg(n, 2, 10, QLatin1Char('0')));
    writeEffects();
    writeResourceFile();
    return 0;
}
