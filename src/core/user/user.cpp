#include "core/user/user.h"

namespace {
// Visits the fields in the order of the JSON form.
template <typename Self, typename V> void fields(Self &u, V &&visit)
{
    visit("token", u.token);
    visit("id", u.id);
    visit("source", u.source);
    visit("phone", u.phone);
    visit("password", u.password);
    visit("qqUnionid", u.qqUnionid);
    visit("wxUnionid", u.wxUnionid);
    visit("appleUid", u.appleUid);
    visit("nickName", u.nickName);
    visit("avatar", u.avatar);
    visit("sex", u.sex);
    visit("realName", u.realName);
    visit("idCard", u.idCard);
    visit("createTime", u.createTime);
    visit("frozen", u.frozen);
    visit("loginExpired", u.loginExpired);
    visit("loginExpiredReason", u.loginExpiredReason);
}

struct Reader
{
    const ordered_json &map;
    bool ok = true;

    const ordered_json *find(const char *key) const
    {
        const auto it = map.find(key);
        return it == map.end() || it->is_null() ? nullptr : &*it;
    }
    void operator()(const char *key, QString &value)
    {
        if (const ordered_json *v = find(key)) {
            if (v->is_string())
                value = QString::fromStdString(v->get_ref<const std::string &>());
            else
                ok = false;
        }
    }
    void operator()(const char *key, qint64 &value)
    {
        if (const ordered_json *v = find(key)) {
            if (v->is_number_integer())
                value = v->get<qint64>();
            else
                ok = false;
        }
    }
    void operator()(const char *key, bool &value)
    {
        const ordered_json *v = find(key);
        if (!v)
            value = false;
        else if (v->is_boolean())
            value = v->get<bool>();
        else if (v->is_string())
            value = v->get_ref<const std::string &>() == "true";
        else
            value = v->is_number_integer() && v->get<qint64>() == 1;
    }
};

struct Writer
{
    ordered_json &out;
    void operator()(const char *key, const QString &value) { out[key] = value.toStdString(); }
    void operator()(const char *key, qint64 value) { out[key] = value; }
    void operator()(const char *key, bool value) { out[key] = value; }
};
} // namespace

std::optional<User> User::fromMap(const ordered_json &map)
{
    if (!map.is_object())
        return std::nullopt;
    User user;
    Reader reader{map};
    fields(user, reader);
    if (!reader.ok)
        return std::nullopt;
    return user;
}

ordered_json User::toMap() const
{
    ordered_json out = ordered_json::object();
    fields(*this, Writer{out});
    return out;
}

QString User::toJsonStr() const
{
    return QString::fromStdString(toMap().dump());
}

std::optional<User> User::fromJsonStr(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    const ordered_json map =
        ordered_json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (map.is_discarded())
        return std::nullopt;
    return fromMap(map);
}
