#include "core/user/user_prompts.h"

#include "core/utils/hook.h"

namespace {
Hook<UserPrompts> g_prompts("UserPrompts::current");
} // namespace

UserPrompts &UserPrompts::current()
{
    return g_prompts.edit();
}
