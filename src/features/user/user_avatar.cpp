#include "features/user/user_avatar.h"

#include "core/user/user.h"
#include "features/main/main_assets.h"
#include "widgets/qv_image.h"

#include <QRegion>

QvImage *UserAvatar::build(const User &user, int size)
{
    MainAssets::ensureLoaded();
    auto *avatar = new QvImage(user.avatar.isEmpty() ? defaultPicture : user.avatar);
    avatar->setImageSize(size, size);
    avatar->setFit(QvFit::Cover);
    auto *placeholder = new QvImage(defaultPicture);
    placeholder->setImageSize(size, size);
    avatar->setPlaceholder(placeholder);
    avatar->setFixedSize(size, size);
    avatar->setMask(QRegion(0, 0, size, size, QRegion::Ellipse));
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    return avatar;
}
