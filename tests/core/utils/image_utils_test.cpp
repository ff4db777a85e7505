#include "core/utils/image_utils.h"
#include "support/hostile_pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using Failure = ImageUtils::PictureFailure;

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QImage filled(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}
} // namespace

// Files that lie about their size are refused by what they claim, before anything is decoded;
// the refusal holds whatever allocation limit someone else set for the process.
TEST(ImageUtilsTest, PicturesClaimingHugeSizesAreRefusedBeforeDecoding)
{
    QTemporaryDir dir;
    // Someone turned the process-wide limit off: the bounds still hold.
    QImageReader::setAllocationLimit(0);
    for (const HostilePictures::Case &c : HostilePictures::claimingHugeSizes()) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        ASSERT_TRUE(HostilePictures::write(path, c.bytes));
        const ImageUtils::Picture picture = ImageUtils::readPicture(path);
        EXPECT_TRUE(picture.image.isNull());
        EXPECT_NE(picture.failure, Failure::none);
        // Asked for a small copy (a cover's cell), the claim is refused all the same.
        EXPECT_TRUE(ImageUtils::readPicture(path, QSize(96, 128)).image.isNull());
    }
    EXPECT_EQ(QImageReader::allocationLimit(), ImageUtils::pictureAllocationLimitMb);
}

TEST(ImageUtilsTest, WhatIsReadAndWhatIsRefused)
{
    QTemporaryDir dir;
    const struct
    {
        const char *what;
        const char *fileName;
        QByteArray bytes;
        Failure failure;
        QSize size;         // of the image read
        const char *format; // as the content says
    } cases[] = {
        {"a PNG", "a.png", encoded(filled(16, 12), "png"), Failure::none, {16, 12}, "png"},
        {"a PNG named .jpg, as cropped pictures are",
         "c.jpg",
         encoded(filled(16, 12), "png"),
         Failure::none,
         {16, 12},
         "png"},
        {"a JPEG", "b.jpg", encoded(filled(8, 8), "jpeg"), Failure::none, {8, 8}, "jpeg"},
        {"the largest side",
         "side.png",
         encoded(filled(ImageUtils::maxPictureSide, 1), "png"),
         Failure::none,
         {ImageUtils::maxPictureSide, 1},
         "png"},
        {"a side one pixel too long",
         "long.png",
         encoded(filled(ImageUtils::maxPictureSide + 1, 1), "png"),
         Failure::tooLarge,
         {0, 0},
         ""},
        {"a claim just over the pixel bound",
         "many.png",
         HostilePictures::png(8193, 8192),
         Failure::tooLarge,
         {0, 0},
         ""},
        {"a claim of 60000 x 60000",
         "huge.png",
         HostilePictures::png(60000, 60000),
         Failure::tooLarge,
         {0, 0},
         ""},
        {"a claim within bounds with too little data",
         "short.png",
         HostilePictures::png(300, 200),
         Failure::unreadable,
         {0, 0},
         ""},
        {"not a picture", "note.png", "not a picture at all", Failure::unreadable, {0, 0}, ""},
        {"an empty file", "empty.png", QByteArray(), Failure::unreadable, {0, 0}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        ASSERT_TRUE(HostilePictures::write(path, c.bytes));
        const ImageUtils::Picture picture = ImageUtils::readPicture(path);
        EXPECT_EQ(picture.failure, c.failure);
        EXPECT_EQ(picture.image.size(), c.size);
        EXPECT_EQ(picture.format, QByteArray(c.format));
    }
    EXPECT_EQ(ImageUtils::readPicture(dir.filePath(QStringLiteral("missing.png"))).failure,
              Failure::unreadable);
    EXPECT_EQ(ImageUtils::readPicture(QString()).failure, Failure::unreadable);

    // Scaled while decoding.
    const QString big = dir.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(HostilePictures::write(big, encoded(filled(64, 48), "png")));
    EXPECT_EQ(ImageUtils::readPicture(big, QSize(8, 6)).image.size(), QSize(8, 6));
}
