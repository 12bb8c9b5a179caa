#pragma once
// What every handler shares: the state, the token lifetimes, the clock and
// the admin token.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sandbox/state_store.h"
#include "sandbox/tokens.h"

namespace sandbox {

struct AppContext {
    StateStore& store;
    TokenLifetimes lifetimes;
    std::function<std::int64_t()> now;
    std::string admin_token;
    std::shared_ptr<IssuedTokens> issued = std::make_shared<IssuedTokens>();
};

}  // namespace sandbox
