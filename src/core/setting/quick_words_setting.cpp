#include "core/setting/quick_words_setting.h"

#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"

#include <QDebug>
#include <nlohmann/json.hpp>

namespace {

QStringList decode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto json =
        nlohmann::json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr, false);
    QStringList words;
    if (!json.is_array())
        return words;
    for (const auto &item : json) {
        if (item.is_string())
            words.append(QString::fromStdString(item.get<std::string>()));
    }
    return words;
}

QString encode(const QStringList &words)
{
    nlohmann::json json = nlohmann::json::array();
    for (const QString &word : words)
        json.push_back(word.toStdString());
    return QString::fromStdString(json.dump());
}

} // namespace

QuickWordsSetting::QuickWordsSetting(const QString &bookId)
    : _key(SettingKeys::quickWordsKey(bookId))
    , _value(decode(KvStore::getString(_key, SettingKeys::quickWordsDefault)))
{}

void QuickWordsSetting::add(const QString &text)
{
    QStringList words = getValue();
    words.append(text);
    save(std::move(words));
}

void QuickWordsSetting::update(qsizetype index, const QString &text)
{
    if (index < 0 || index >= getValue().size()) {
        qWarning() << "QuickWordsSetting::update: no phrase at" << index;
        return;
    }
    QStringList words = getValue();
    words[index] = text;
    save(std::move(words));
}

void QuickWordsSetting::remove(qsizetype index)
{
    if (index < 0 || index >= getValue().size()) {
        qWarning() << "QuickWordsSetting::remove: no phrase at" << index;
        return;
    }
    QStringList words = getValue();
    words.removeAt(index);
    save(std::move(words));
}

void QuickWordsSetting::move(qsizetype from, qsizetype to)
{
    const qsizetype size = getValue().size();
    if (from < 0 || from >= size || to < 0 || to >= size) {
        qWarning() << "QuickWordsSetting::move: cannot move" << from << "to" << to;
        return;
    }
    QStringList words = getValue();
    const QString word = words.takeAt(from);
    words.insert(to, word);
    save(std::move(words));
}

void QuickWordsSetting::clear(const QString &bookId)
{
    KvStore::remove(SettingKeys::quickWordsKey(bookId));
}

void QuickWordsSetting::save(QStringList words)
{
    KvStore::putString(_key, encode(words));
    _value.set(std::move(words));
}
