#include "features/editor/modules/quick_input_bar/quick_words_panel.h"

#include "core/setting/quick_words_setting.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/modules/aids_assets/aids_assets.h"
#include "features/editor/modules/quick_input_bar/quick_words_chip.h"
#include "features/editor/modules/quick_input_bar/quick_words_rule.h"
#include "widgets/qv_dialog/qv_input_dialog.h"
#include "widgets/qv_image.h"
#include "widgets/qv_reorderable_wrap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The add button: the picture, taking taps.
class AddButton final : public QvImage
{
public:
    explicit AddButton(std::function<void()> onTap)
        : QvImage(QStringLiteral("assets/images/img_add_item.png"))
        , m_onTap(std::move(onTap))
    {
        setImageSize(64, QuickWordsChip::kHeight);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return QSize(64 + 6, QuickWordsChip::kHeight + 6); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Level with the pills, which sit under their marks' overhang.
        QPainter painter(this);
        painter.drawImage(QRect(0, 6, 64, QuickWordsChip::kHeight), image());
        Q_UNUSED(event)
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    std::function<void()> m_onTap;
};

} // namespace

QuickWordsPanel::QuickWordsPanel(QuickWordsSetting &words, QWidget *parent)
    : QWidget(parent)
    , m_words(words)
    , m_wrap(new QvReorderableWrap)
{
    AidsAssets::ensureLoaded();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->addWidget(m_wrap);
    column->addStretch(1);
    m_wrap->setOnMove([this](int from, int to) { m_words.move(from, to); });
    m_words.observable().watch(this, [this] { rebuild(); });
    rebuild();
}

QWidget *QuickWordsPanel::addButton() const
{
    return m_wrap->trailing();
}

void QuickWordsPanel::rebuild()
{
    QList<QWidget *> chips;
    const QStringList &list = m_words.getValue();
    for (int i = 0; i < list.size(); ++i) {
        chips.append(new QuickWordsChip(
            list[i], [this, i] { showInputDialog(i); }, [this, i] { m_words.remove(i); }));
    }
    m_wrap->setItems(chips, new AddButton([this] { showInputDialog(-1); }));
}

void QuickWordsPanel::showInputDialog(int index)
{
    const bool isNew = index < 0;
    const QString initial = isNew ? QString() : m_words.getValue().value(index);
    QuickWordsSetting *words = &m_words;
    auto *dialog =
        new QvInputDialog(isNew ? QStringLiteral("新建短语") : QStringLiteral("修改短语"), initial,
                          QStringLiteral("点此输入短语，限20个字符"), QStringLiteral("确定"),
                          [words, index, isNew](QvInputDialog &self, const QString &text) {
                              const QString refusal = QuickWordsRule::check(text);
                              if (!refusal.isEmpty()) {
                                  ToastUtils::showLong(refusal);
                                  return;
                              }
                              if (isNew)
                                  words->add(text);
                              else
                                  words->update(index, text);
                              self.closeDialog();
                          });
    unawaited(dialog->show());
}
