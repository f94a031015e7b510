/*
 * Hands out one shared object, constructed on the first call.
 */
#include "app/Application.h"

namespace jigsaw {

TApplicationValues& Application() {
    static TApplicationValues values;
    return values;
}

}  // namespace jigsaw
