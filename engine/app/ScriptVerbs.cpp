/*
 * Holds the table of script verbs: a fixed list of the engine's own and a map of those registered
 * at run time, both searched by Find. Each verb pairs an optional check of its words with a run
 * function that answers with a ScriptOutcome. The run functions of the built-in verbs ignore the
 * results of their number parsing, so they depend on the check having passed first. Pressing and
 * locating share one search for the point to tap, and the expect verbs compare what is visible, or
 * the current scene, with what the line asks for.
 */
#include "engine/app/ScriptVerbs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The whole text must be a number of 0 or more: "3x" stops short of the end, "-1" parses but is
// refused, and empty or overflowing text gives an error code.
bool Count(const std::string& text, int* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && *out >= 0;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Top to bottom, then left to right; nodes of one row (centres within a pixel) count as one line.
void ToReadingOrder(std::vector<UiSystem::Seen>& seen) {
    std::stable_sort(seen.begin(), seen.end(), [](const UiSystem::Seen& a, const UiSystem::Seen& b) {
        const float ay = a.bounds.y + a.bounds.height / 2, by = b.bounds.y + b.bounds.height / 2;
        if (std::fabs(ay - by) > 1) return ay < by;
        return a.bounds.x + a.bounds.width / 2 < b.bounds.x + b.bounds.width / 2;
    });
}

// The point "press NAME [N]" taps, or why there is none.
ScriptOutcome PressPoint(const std::vector<std::string>& args, Vector2* point) {
    const std::string& name = args[0];
    std::vector<UiSystem::Seen> seen = UiSystem::Visible(name);
    if (seen.empty()) return ScriptOutcome::Fail("no visible UI node " + Quoted(name) + " to press");
    // Taken before any sorting, while the list is in drawing order, where the last node lies on
    // top.
    UiSystem::Seen target = seen.back();
    if (args.size() == 2) {
        int n = 0;
        // The check for press and locate refuses anything below 1, which the index n - 1 further
        // down relies on.
        Count(args[1], &n);
        ToReadingOrder(seen);
        if (n > static_cast<int>(seen.size())) {
            return ScriptOutcome::Fail("press " + name + " " + args[1] + ": only " +
                                       std::to_string(seen.size()) + " visible");
        }
        target = seen[static_cast<size_t>(n - 1)];
    }
    const Vector2 centre{target.bounds.x + target.bounds.width / 2,
                         target.bounds.y + target.bounds.height / 2};
    // A tap the player could not make fails here rather than lines later.
    Graphic* hit = UiSystem::Raycast(centre);
    if (!hit) return ScriptOutcome::Fail(Quoted(name) + " takes no taps");
    Node* hitNode = hit->GetNode();
    // A hit on a descendant counts as a hit on the target, so a label inside a button does not
    // cover it.
    if (hitNode != target.node && !hitNode->IsDescendantOf(target.node)) {
        return ScriptOutcome::Fail(Quoted(name) + " is covered by " + Quoted(hitNode->name));
    }
    *point = centre;
    return ScriptOutcome::Done();
}

// Only names the point; the script runner plays the press on this frame and the release on the
// next.
ScriptOutcome Press(const std::vector<std::string>& args) {
    Vector2 centre;
    ScriptOutcome found = PressPoint(args, &centre);
    return found.failure.empty() ? ScriptOutcome::Tap(centre) : found;
}

// Tells a test driving the game from outside (a browser's touches) where press would tap.
ScriptOutcome Locate(const std::vector<std::string>& args) {
    Vector2 centre;
    ScriptOutcome found = PressPoint(args, &centre);
    if (found.failure.empty()) ScriptVerbs::LogLocation("locate " + args[0], centre);
    return found;
}

ScriptOutcome ExpectNode(const std::vector<std::string>& args) {
    // A name that no node bears counts as hidden, so "hidden" also holds for a node that was never
    // created.
    const bool visible = !ScriptVerbs::VisibleNodes(args[0]).empty();
    const bool wanted = args[1] == "visible";
    if (visible == wanted) return ScriptOutcome::Done();
    return ScriptOutcome::Fail(Quoted(args[0]) + " is " + (visible ? "visible" : "hidden") + ", expected " +
                               args[1]);
}

// A wanted count of 0 is allowed and holds when no such node is visible.
ScriptOutcome ExpectCount(const std::vector<std::string>& args) {
    int wanted = 0;
    Count(args[1], &wanted);
    const size_t count = ScriptVerbs::VisibleNodes(args[0]).size();
    if (count == static_cast<size_t>(wanted)) return ScriptOutcome::Done();
    return ScriptOutcome::Fail(std::to_string(count) + " visible " + Quoted(args[0]) + ", expected " +
                               args[1]);
}

ScriptOutcome ExpectScene(const std::vector<std::string>& args) {
    const std::string& current = Scenes::CurrentName();
    if (current == args[0]) return ScriptOutcome::Done();
    return ScriptOutcome::Fail("the scene is " + Quoted(current) + ", expected " + Quoted(args[0]));
}

// A missing word passes, which is what makes the N of press optional. With a least of 1, "press
// Tile 0" gives: N must be a whole number of 1 or more, not "0".
std::string CheckCountArg(const std::vector<std::string>& args, size_t index, int least, const char* what) {
    int n = 0;
    if (args.size() > index && (!Count(args[index], &n) || n < least)) {
        return std::string(what) + " must be a whole number of " + std::to_string(least) + " or more, not " +
               Quoted(args[index]);
    }
    return {};
}

bool Coordinate(const std::string& text, float* out) {
    try {
        size_t used = 0;
        const float v = std::stof(text, &used);
        // std::stof stops quietly at the first character it cannot use and accepts "inf" and
        // "nan", so "12px" and both of those are refused here. Text with no number, or one out of
        // range, makes it throw instead.
        if (used != text.size() || !std::isfinite(v)) return false;
        *out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string CheckNumbers(const std::vector<std::string>& args, const char* verb) {
    float v = 0;
    for (const auto& a : args) {
        if (!Coordinate(a, &v)) return std::string(verb) + " needs numbers, not " + Quoted(a);
    }
    return {};
}

// Turns the first two words from canvas units into the screen point that the event system takes.
Vector2 ReferencePoint(const std::vector<std::string>& args) {
    float x = 0, y = 0;
    Coordinate(args[0], &x);
    Coordinate(args[1], &y);
    return Canvas::ReferenceToScreen({x, y});
}

// Each entry gives name, usage, least and most words, check and run, in the order of ScriptVerb's
// fields; nullptr stands for no check.
std::vector<ScriptVerb> BuiltIn() {
    std::vector<ScriptVerb> verbs;
    verbs.push_back({"press", "press NAME [N]", 1, 2,
                     [](const std::vector<std::string>& a) { return CheckCountArg(a, 1, 1, "N"); }, Press});
    verbs.push_back({"locate", "locate NAME [N]", 1, 2,
                     [](const std::vector<std::string>& a) { return CheckCountArg(a, 1, 1, "N"); }, Locate});
    verbs.push_back({"expect-node", "expect-node NAME visible|hidden", 2, 2,
                     [](const std::vector<std::string>& a) {
                         return a[1] == "visible" || a[1] == "hidden"
                                    ? std::string()
                                    : "expect-node needs visible or hidden, not " + Quoted(a[1]);
                     },
                     ExpectNode});
    verbs.push_back({"expect-count", "expect-count NAME N", 2, 2,
                     [](const std::vector<std::string>& a) { return CheckCountArg(a, 1, 0, "N"); },
                     ExpectCount});
    verbs.push_back({"expect-scene", "expect-scene NAME", 1, 1, nullptr, ExpectScene});
    verbs.push_back({"expect-keyboard-reach", "expect-keyboard-reach", 0, 0, nullptr,
                     [](const std::vector<std::string>&) {
                         const std::string problem = UiFocus::KeyboardReachProblem();
                         return problem.empty() ? ScriptOutcome::Done() : ScriptOutcome::Fail(problem);
                     }});
    // hover and wheel answer Done without a tap, so they take no frame and the next line runs on
    // the same one.
    verbs.push_back({"hover", "hover X Y", 2, 2, [](const auto& a) { return CheckNumbers(a, "hover"); },
                     [](const std::vector<std::string>& a) {
                         EventSystem::PointerHover(ReferencePoint(a));
                         return ScriptOutcome::Done();
                     }});
    verbs.push_back({"wheel", "wheel X Y STEPS", 3, 3, [](const auto& a) { return CheckNumbers(a, "wheel"); },
                     [](const std::vector<std::string>& a) {
                         float steps = 0;
                         Coordinate(a[2], &steps);
                         // The steps go into y alone, so the wheel scrolls vertically only.
                         EventSystem::Scroll(ReferencePoint(a), {0, steps});
                         return ScriptOutcome::Done();
                     }});
    return verbs;
}

// A static inside the function is built on first use, so registering works however early it
// happens. A map also keeps its entries in place when others are added, so pointers from Find
// outlive later registrations.
std::map<std::string, ScriptVerb>& Registered() {
    static std::map<std::string, ScriptVerb> verbs;
    return verbs;
}

// Built once and never changed, so pointers into it stay good and Reset leaves these verbs alone.
const std::vector<ScriptVerb>& Engines() {
    static const std::vector<ScriptVerb> verbs = BuiltIn();
    return verbs;
}

// These names are action kinds of their own, which the runner plays without looking up a verb;
// Register refuses them.
bool IsCoreVerb(const std::string& name) {
    for (const char* v : {"wait", "tap", "drag", "key", "screenshot", "quit"}) {
        if (name == v) return true;
    }
    return false;
}

void CollectWorld(Node* node, const std::string& name, std::vector<Node*>& out) {
    // Returning here drops the whole subtree, not just the node. Stopping at a Canvas leaves the
    // UI below it to UiSystem::Visible, so VisibleNodes does not count those nodes twice.
    if (!node->ActiveSelf() || node->IsDestroyed() || node->GetComponent<Canvas>()) return;
    if (node->name == name) out.push_back(node);
    for (size_t i = 0; i < node->ChildCount(); ++i) CollectWorld(node->Child(i), name, out);
}

}  // namespace

// Rounds to the nearest whole pixel: 539.6 and 960.2 are logged as "at 540 960".
void ScriptVerbs::LogLocation(const std::string& what, Vector2 screen) {
    Log::Write(what + " at " + std::to_string(static_cast<int>(std::lround(screen.x))) + " " +
               std::to_string(static_cast<int>(std::lround(screen.y))));
}

bool ScriptVerbs::Register(ScriptVerb verb) {
    if (verb.name.empty() || !verb.run) {
        Log::Write("Script verb " + Quoted(verb.name) + " has no name or nothing to run");
        return false;
    }
    // Find covers the engine's verbs and the registered ones alike, so the first to take a name
    // keeps it and nothing is overwritten.
    if (IsCoreVerb(verb.name) || Find(verb.name)) {
        Log::Write("Script verb " + Quoted(verb.name) + " is already taken");
        return false;
    }
    if (verb.usage.empty()) verb.usage = verb.name;
    // A verb that sets only minArgs takes exactly that many words: 2 and 0 become 2 and 2.
    if (verb.maxArgs < verb.minArgs) verb.maxArgs = verb.minArgs;
    // Copied first, because the verb, its own name included, is moved into the map in the next
    // step.
    const std::string name = verb.name;
    Registered().emplace(name, std::move(verb));
    return true;
}

// Gives nullptr for an unknown name, the core verbs included. A pointer to a registered verb lasts
// only until Reset.
const ScriptVerb* ScriptVerbs::Find(const std::string& name) {
    for (const ScriptVerb& v : Engines()) {
        if (v.name == name) return &v;
    }
    auto it = Registered().find(name);
    return it == Registered().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptVerbs::Usages() {
    std::vector<std::string> lines;
    for (const ScriptVerb& v : Engines()) lines.push_back(v.usage);
    // The map is ordered by key, so these lines come out sorted by name, whatever the order of
    // registration.
    for (const auto& [name, v] : Registered()) lines.push_back(v.usage);
    return lines;
}

void ScriptVerbs::Reset() { Registered().clear(); }

std::vector<Node*> ScriptVerbs::VisibleNodes(const std::string& name) {
    std::vector<Node*> nodes;
    for (const UiSystem::Seen& s : UiSystem::Visible(name)) nodes.push_back(s.node);
    // World nodes follow the UI ones, each parent ahead of its children, the current scene before
    // the kept root.
    CollectWorld(Scenes::CurrentRoot(), name, nodes);
    CollectWorld(Scenes::KeptRoot(), name, nodes);
    return nodes;
}

}  // namespace engine
