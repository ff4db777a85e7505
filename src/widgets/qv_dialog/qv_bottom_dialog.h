#pragma once

#include "widgets/navigator/route.h"

#include <QCoroTask>
#include <QWidget>

// The base of the application's bottom sheets: on the card colour, 22 below the top edge, a
// column of the header, buildBody() and buildFooter(). The parts are built when the sheet is
// first shown (a subclass is complete by then).
class QvBottomDialog : public QWidget
{
    Q_OBJECT
public:
    // The toolkit's default barrier of modal bottom sheets.
    static constexpr QRgb kBarrier = 0x8A000000;
    static constexpr int kEnterMs = 250;
    static constexpr int kExitMs = 200;

    explicit QvBottomDialog(QWidget *parent = nullptr);

    // Shows the sheet at the bottom (250 ms in, 200 ms out, closed by a barrier tap); the
    // navigator owns it from here. Completes with the value it was closed with.
    QCoro::Task<RouteResult> show();
    // Closes this sheet's own route.
    bool closeSheet(const std::optional<QVariant> &result = std::nullopt);

    // Builds the parts now (show() does it too); for renderings and tests.
    void build();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // The header; none (an empty box) unless a subclass gives one.
    virtual QWidget *buildHeader() { return nullptr; }
    virtual QWidget *buildBody() = 0;
    virtual QWidget *buildFooter() { return nullptr; }

private:
    bool m_built = false;
    class QVBoxLayout *m_column = nullptr;
};
