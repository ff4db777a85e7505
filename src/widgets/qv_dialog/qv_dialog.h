#pragma once

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

class QScrollArea;

// The centred dialog frame: the card colour with corner radius 12; inside a box of the given
// width (at least 50 high) with the given padding, the header, then the body in a vertical scroll
// view taking the remaining height (its scroll bar always shown while it can scroll), then the
// footer; stacked controls lie above it all. The frame keeps `margin` from the window edges:
// when the content is taller than the window less the margins, header and footer stay and the
// body scrolls.
class QvDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kDefaultWidth = 430;
    static constexpr qreal kRadius = 12;
    static constexpr qreal kMinHeight = 50;

    explicit QvDialog(QWidget *body = nullptr, QWidget *parent = nullptr);

    void setBody(QWidget *body);
    void setHeader(QWidget *header);
    void setFooter(QWidget *footer);
    void setDialogWidth(qreal width);
    void setPadding(const QMarginsF &padding);
    void setMargin(const QMarginsF &margin);
    // Caps the body's share: at most factor x the window height (it scrolls beyond).
    void setBodyMaxHeightFactor(qreal factor);
    // A control laid over the frame at alignment (a close button at a corner).
    void addStackWidget(QWidget *widget, Qt::Alignment alignment, QPoint offset = {});

    QWidget *header() const { return m_header; }
    QWidget *body() const { return m_body; }
    QWidget *footer() const { return m_footer; }
    QScrollArea *scrollArea() const { return m_scroll; }
    qreal dialogWidth() const { return m_width; }
    QMarginsF margin() const { return m_margin; }

    // Closes the route this dialog is shown in (by identity, whatever lies above it).
    bool closeDialog(const std::optional<QVariant> &result = std::nullopt);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Stacked
    {
        QPointer<QWidget> widget;
        Qt::Alignment alignment;
        QPoint offset;
    };
    int widthFor(int available) const;
    int naturalHeight(int width) const;
    int maxHeight() const;
    void relayout();

    QPointer<QWidget> m_header;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_footer;
    QScrollArea *m_scroll;
    qreal m_width = kDefaultWidth;
    QMarginsF m_padding;
    QMarginsF m_margin{26, 40, 26, 40};
    qreal m_bodyMaxFactor = 0;
    int bodyHeight(int width) const;
    QList<Stacked> m_stacked;
};

// The height a control wants at width (its height-for-width, else its size hint).
int qvHeightAt(const QWidget *widget, int width);
