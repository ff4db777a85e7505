#include "widgets/qv_image_picker.h"

#include "core/utils/async_utils.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/qv_container.h"
#include "widgets/qv_image.h"

#include <QPointer>

namespace {
QvImagePicker::PickImage &picker()
{
    static QvImagePicker::PickImage pick = [](int, int) -> QCoro::Task<QString> {
        co_return co_await FileDialogs::getOpenFileName(
            QStringLiteral("选择图片"), QStringLiteral("图片 (*.png *.jpg *.jpeg *.webp *.bmp)"));
    };
    return pick;
}
} // namespace

void QvImagePicker::setPickImage(PickImage pick)
{
    picker() = std::move(pick);
}

QvImagePicker::QvImagePicker(Observable<QString> &path, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(90, 120);
    m_image = new QvImage;
    m_image->setFit(QvFit::Fill);
    m_image->setAlignment(Qt::AlignCenter);
    m_cover = new QvContainer(m_image, this);
    m_cover->setBoxWidth(90);
    m_cover->setBoxHeight(120);
    m_cover->setRadius(3);
    m_cover->setGeometry(0, 0, 90, 120);
    QPointer<QvImagePicker> self(this);
    m_cover->setOnTap([self] {
        unawaitedCall([self]() -> QCoro::Task<> {
            const QString picked = co_await picker()(360, 480);
            if (self && !picked.isEmpty())
                self->m_path.set(picked);
        });
    });
    auto *clearIcon = new QvImage(QStringLiteral("assets/icons/ic_common_clear.png"));
    clearIcon->setFit(QvFit::Contain);
    auto *clear = new QvContainer(clearIcon, this);
    clear->setBoxWidth(26);
    clear->setBoxHeight(26);
    clear->setPadding(QMarginsF(4, 4, 4, 4));
    clear->setAlignment(Qt::AlignCenter);
    clear->setGeometry(90 - 26, 0, 26, 26);
    clear->setOnTap([self] {
        if (self)
            self->m_path.set(QString());
    });
    m_clear = clear;
    // No clipping: the clear button may reach past the cover's corner.
    m_path.watch(this, [this] { refresh(); });
    refresh();
}

void QvImagePicker::refresh()
{
    const QString path = m_path.get();
    m_image->setSource(path.isEmpty() ? QStringLiteral("assets/images/img_book_cover_add.png")
                                      : path);
    m_clear->setVisible(!path.isEmpty());
    m_clear->raise();
}
