#pragma once

#include <QStringList>
#include <utility>

// An up-call from a lower layer into a higher one: the toast a store operation shows, the sync
// run a writer's change starts, the window the application's life closes. The lower layer
// declares the hook as a named object at namespace scope in its own source file; the
// composition root (src/app/composition_root.cpp) installs every one while the application
// starts, in the order start-up runs.
//
// Every declared hook is on one list, so a hook that nobody installs cannot stay silent until a
// writer's click reaches it. Sealing the list, the root's last step, fails a debug build at once
// with the names of the hooks left out, and writes them to the error log in a release build. A
// hook read while the list is sealed and nothing is installed is the same fault. Unit tests of a
// lower layer run without the root and never seal: there a hook may be absent, and its caller's
// fallback (stated where the hook is declared) is what happens.
//
// UI thread only. Never install or read a hook while the program's static objects are being made:
// the order in which files are initialised is unspecified.
class HookBase
{
public:
    HookBase(const HookBase &) = delete;
    HookBase &operator=(const HookBase &) = delete;

    const char *name() const { return m_name; }
    virtual bool isInstalled() const = 0;

    // The names of the declared hooks with nothing installed, sorted.
    static QStringList uninstalled();
    // From now on every hook must be installed; fails as described above when one is not.
    static void seal();
    // Lifts the seal before the root takes its hooks down again.
    static void unseal();

protected:
    explicit HookBase(const char *name);
    ~HookBase();
    // A read found nothing installed.
    void readWhileMissing() const;

private:
    const char *m_name;
    HookBase *m_next = nullptr;
    mutable bool m_reported = false;
};

// One hook holding T: a std::function, a pointer, or a struct of functions that converts to
// true when it is complete. An empty T is "nothing installed".
template <typename T> class Hook final : public HookBase
{
public:
    explicit Hook(const char *name)
        : HookBase(name)
    {}

    void install(T value) { m_value = std::move(value); }
    void reset() { m_value = T(); }
    bool isInstalled() const override { return static_cast<bool>(m_value); }

    // What is installed; empty when nothing is, which is a wiring fault once the list is sealed.
    const T &get() const
    {
        if (!isInstalled())
            readWhileMissing();
        return m_value;
    }
    // For a hook of several parts that tests fill in one by one.
    T &edit() { return m_value; }

private:
    T m_value{};
};
