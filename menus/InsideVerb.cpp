/*
 * Adds `expect-inside`, which fails a script when a visible UI node, or something drawn beneath
 * it, reaches past the window. The verb lays the UI out, finds the visible nodes of the given name
 * and passes each to Check, which walks its tree. The walk returns a description of the first
 * problem, and an empty string means that all is inside.
 */
#include "menus/InsideVerb.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A pixel of give: edges laid out at the window's border round either way.
constexpr float SLACK = 1;

// Rounds for the message only: an edge at 1081.2 in a window 1080 wide fails the check but is
// printed as 1081.
std::string Where(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

std::string CheckTree(const Node* node, float width, float height) {
    // An inactive node hides its whole subtree, so nothing below it is checked either.
    if (!node->ActiveSelf() || node->IsDestroyed()) return {};
    const auto* rect = node->GetComponent<RectTransform>();
    const auto* graphic = node->GetComponent<Graphic>();
    // A node that draws nothing itself isn't measured, but its children still are.
    if (rect && graphic && graphic->enabled && graphic->color.a > 0) {
        const Rect r = rect->LocalRect();
        // Starts inside out, so that the first corner replaces all four values.
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        // All four corners are taken to the screen, since a turned or mirrored node may have any
        // of them as its outermost.
        for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                               Vector2{r.x + r.width, r.y + r.height}}) {
            const Vector2 p = rect->LocalToScreen(corner);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        // With a width of 1080 a right edge at 1081 still passes and one at 1081.5 fails.
        if (left < -SLACK || top < -SLACK || right > width + SLACK || bottom > height + SLACK) {
            return "\"" + node->name + "\" reaches outside the " + Where(width) + "x" + Where(height) +
                   " window (" + Where(left) + "," + Where(top) + " to " + Where(right) + "," +
                   Where(bottom) + ")";
        }
    }
    // A mask's rows may lie beyond it by design: the mask itself was checked above.
    if (node->GetComponent<RectMask>()) return {};
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        // Goes depth first and stops at the first problem, so one run names one node.
        std::string problem = CheckTree(node->Child(i), width, height);
        if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace

std::string InsideVerb::Check(const Node* node, float width, float height) {
    return node ? CheckTree(node, width, height) : std::string("no node");
}

void InsideVerb::Register() {
    ScriptVerbs::Register({.name = "expect-inside",
                           .usage = "expect-inside NAME",
                           .minArgs = 1,
                           .maxArgs = 1,
                           .run = [](const std::vector<std::string>& args) {
                               // Brings positions up to date first, so changes made earlier in the
                               // script are measured where they'll be drawn.
                               UiSystem::Layout();
                               const std::vector<UiSystem::Seen> seen = UiSystem::Visible(args[0]);
                               if (seen.empty())
                                   return ScriptOutcome::Fail("no visible UI node \"" + args[0] +
                                                              "\" to check");
                               const auto width = static_cast<float>(Screen::Width());
                               const auto height = static_cast<float>(Screen::Height());
                               // Several visible nodes may share the name, and every one must be
                               // inside for the verb to pass.
                               for (const UiSystem::Seen& s : seen) {
                                   const std::string problem = Check(s.node, width, height);
                                   if (!problem.empty()) return ScriptOutcome::Fail(args[0] + ": " + problem);
                               }
                               return ScriptOutcome::Done();
                           }});
}
