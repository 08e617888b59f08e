#pragma once
// What the resource code raises for input it cannot use: a PE image, resource tree, icon file or version
// resource that is damaged or of a shape it does not rewrite.
#include "platform/core/Exception.h"

namespace ss::pe {

class EResourceError : public Exception {
    using Exception::Exception;
};

} // namespace ss::pe
