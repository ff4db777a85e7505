#pragma once

#include <QString>

class QvImage;
struct User;

// The writer's round picture: the avatar address through the image cache, else (and while it
// loads or when it fails) the default picture. It takes no taps; its box does.
namespace UserAvatar {
inline const QString defaultPicture = QStringLiteral("assets/images/img_avatar_default.png");

QvImage *build(const User &user, int size);
} // namespace UserAvatar
