#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "project/ScriptItem.h"
#include "project/ScriptParameter.h"

namespace jigsaw {

// Where every command of the shell ends: menu items, banners, skin buttons, the play field's
// own buttons and the project's scripts. An error a command raises is reported here, the one
// route for all of them, and goes no further: whatever started the command goes on as after
// any other.
class TCommandRouter {
  public:
    using TTarget = std::function<void(uint32_t number, const TScriptParameter& parameter)>;
    using TReport = std::function<void(const std::exception& error)>;

    TCommandRouter(TTarget target, TReport report)
        : FTarget(std::move(target)), FReport(std::move(report)) {}

    void Run(uint32_t number, const TScriptParameter& parameter = TScriptParameter()) const {
        try {
            FTarget(number, parameter);
        } catch (const std::exception& error) {
            FReport(error);
        }
    }

    // The handler the script layer is given: it runs a script's command on the router while
    // the router lives, and does nothing once it is gone.
    [[nodiscard]] static TScriptHandler ScriptHandlerFor(
        const std::shared_ptr<TCommandRouter>& router) {
        return [weak = std::weak_ptr<TCommandRouter>(router)](void* /*sender*/, int32_t command,
                                                              const TScriptParameter& parameter) {
            if (const std::shared_ptr<TCommandRouter> live = weak.lock())
                live->Run(static_cast<uint32_t>(command), parameter);
        };
    }

  private:
    TTarget FTarget;
    TReport FReport;
};

}  // namespace jigsaw
