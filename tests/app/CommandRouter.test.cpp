#include "app/CommandRouter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace jigsaw::test {
namespace {

struct TRouted {
    std::vector<uint32_t> Numbers;
    std::vector<std::string> Texts;
    std::vector<std::string> Reports;
};

std::shared_ptr<TCommandRouter> RouterFor(TRouted& routed) {
    return std::make_shared<TCommandRouter>(
        [&routed](uint32_t number, const TScriptParameter& parameter) {
            if (number == 99) throw std::runtime_error("broken");
            routed.Numbers.push_back(number);
            routed.Texts.push_back(parameter.SingleText().value_or("-"));
        },
        [&routed](const std::exception& error) { routed.Reports.emplace_back(error.what()); });
}

TEST(TCommandRouter, HandsTheCommandOnAndReportsWhatItRaises) {
    TRouted routed;
    const auto router = RouterFor(routed);
    TScriptParameter text;
    text.AddText("more.html");
    router->Run(11, text);
    router->Run(5);
    EXPECT_NO_THROW(router->Run(99));
    EXPECT_EQ(routed.Numbers, (std::vector<uint32_t>{11, 5}));
    EXPECT_EQ(routed.Texts, (std::vector<std::string>{"more.html", "-"}));
    EXPECT_EQ(routed.Reports, std::vector<std::string>{"broken"});
}

TEST(TCommandRouter, TheScriptHandlerRunsOnTheRouterOnlyWhileItLives) {
    TRouted routed;
    auto router = RouterFor(routed);
    const TScriptHandler handler = TCommandRouter::ScriptHandlerFor(router);
    handler(nullptr, 3, TScriptParameter());
    handler(nullptr, 99, TScriptParameter());
    // A menu item's "does nothing" reaches the router as a number no command has.
    handler(nullptr, -1, TScriptParameter());
    EXPECT_EQ(routed.Numbers, (std::vector<uint32_t>{3, 0xFFFFFFFFu}));
    EXPECT_EQ(routed.Reports.size(), 1u);
    router.reset();
    handler(nullptr, 4, TScriptParameter());
    EXPECT_EQ(routed.Numbers.size(), 2u);
}

}  // namespace
}  // namespace jigsaw::test
