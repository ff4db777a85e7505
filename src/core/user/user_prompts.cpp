#include "core/user/user_prompts.h"

UserPrompts &UserPrompts::current()
{
    static UserPrompts prompts;
    return prompts;
}
