#pragma once

#include "core/ui/View.h"

namespace lunaveil {

/// Adds the button at `layoutRoot` + ".facebookButton". For a guest it carries the currency of the merge bonus.
Ref<Button> addSignInButton(View& view, const std::string& layoutRoot, Callback action);

} // namespace lunaveil
