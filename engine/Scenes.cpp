/*
 * Builds scene trees from registered builders and swaps them in as the current scene. Load
 * switches directly or leaves a request for FinishFrame, while LoadAsync queues an entry that
 * Update builds on one frame and activates on a later one. Both paths meet in Build and Activate,
 * and all of them share the single SceneState behind S().
 */
#include "engine/Scenes.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/SaveFailures.h"
#include "engine/Time.h"

namespace engine {

namespace {
// The root stays null until Update has built it; the two frame numbers keep request, build and
// activation on separate frames.
struct PendingLoad {
    std::shared_ptr<AsyncLoad> op;
    std::unique_ptr<Node> root;
    int64_t requestFrame = 0;
    int64_t builtFrame = 0;
};

struct SceneState {
    std::map<std::string, Scenes::Builder> registry;
    std::unique_ptr<Node> current;
    std::string currentName;
    std::unique_ptr<Node> kept;
    std::vector<PendingLoad> loads;
    // Holds one name: a second Load() in the same frame replaces the first.
    std::optional<std::string> requested;
};

SceneState& S() {
    static SceneState state;
    return state;
}

// The tree is built inactive, so no component wakes before the whole scene exists.
std::unique_ptr<Node> Build(const std::string& name) {
    auto it = S().registry.find(name);
    if (it == S().registry.end()) return nullptr;
    auto root = std::make_unique<Node>(name);
    root->SetActive(false);
    bool ok = true;
    {
        Node::AwakeBatch batch;
        try {
            it->second(root.get());
        } catch (const std::exception& e) {
            ok = false;
            Log::Write("Scene '" + name + "' failed to build: " + e.what());
        } catch (...) {
            ok = false;
            Log::Write("Scene '" + name + "' failed to build");
        }
    }
    // Dropping the root here frees whatever the builder had attached before it threw.
    if (!ok) return nullptr;
    return root;
}

void Activate(std::unique_ptr<Node> root, const std::string& name) {
    auto& s = S();
    // The old scene goes first, so its services' OnDestroy runs before the new scene's Awake.
    std::unique_ptr<Node> old = std::move(s.current);
    // s.current is already null while the old tree is torn down, so a CurrentRoot() call from
    // there gets a fresh empty root, which the assignment below replaces.
    old.reset();
    SaveFailures::NewScene();
    s.current = std::move(root);
    s.currentName = name;
    s.current->SetActive(true);
    Runtime::RequestRedraw();
}

bool SwitchNow(const std::string& name) {
    // Built before anything is torn down: when the builder fails, the current scene stays as it
    // was.
    auto root = Build(name);
    if (!root) return false;
    Activate(std::move(root), name);
    return true;
}
}  // namespace

void Scenes::Register(const std::string& name, Builder builder) { S().registry[name] = std::move(builder); }

bool Scenes::IsRegistered(const std::string& name) { return S().registry.count(name) > 0; }

bool Scenes::Load(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Write("Scenes: no scene named '" + name + "'");
        return false;
    }
    if (Runtime::InFrame()) {
        // True here means only that the name is known and the switch is queued; the build may
        // still fail at the end of the frame.
        S().requested = name;
        return true;
    }
    return SwitchNow(name);
}

std::shared_ptr<AsyncLoad> Scenes::LoadAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Write("Scenes: no scene named '" + name + "'");
        return nullptr;
    }
    auto op = std::make_shared<AsyncLoad>(name);
    S().loads.push_back(PendingLoad{op, nullptr, Time::frameCount(), 0});
    return op;
}

Node* Scenes::CurrentRoot() {
    auto& s = S();
    if (!s.current) s.current = std::make_unique<Node>();
    return s.current.get();
}

const std::string& Scenes::CurrentName() { return S().currentName; }

Node* Scenes::KeptRoot() {
    auto& s = S();
    if (!s.kept) s.kept = std::make_unique<Node>("Kept");
    return s.kept.get();
}

void Scenes::Keep(Node* node) {
    if (!node) return;
    Node* kept = KeptRoot();
    // A node already somewhere below the kept root stays at its place instead of becoming a direct
    // child.
    if (node == kept || node->IsDescendantOf(kept)) return;
    node->SetParent(kept, true);
}

bool Scenes::LoadPending() { return !S().loads.empty(); }

void Scenes::Update() {
    auto& loads = S().loads;
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < loads.size();) {
        PendingLoad& load = loads[i];
        // A load asked for on frame 10 is built on frame 11 at the earliest and can take over from
        // frame 12.
        if (!load.op->built_ && frame > load.requestFrame) {
            load.root = Build(load.op->sceneName_);
            if (!load.root) {
                load.op->failed_ = true;
                load.op->done_ = true;
                // The next entry slides into this index, so the loop continues without raising i.
                loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            load.op->built_ = true;
            load.op->progress_ = 0.9f;
            load.builtFrame = frame;
        }
        ++i;
    }
    // Scenes take over in the order they were asked for.
    if (!loads.empty()) {
        PendingLoad& front = loads.front();
        // Only the front is looked at: while it waits for allowSceneActivation, later loads stay
        // queued even if they are built.
        if (front.op->built_ && front.op->allowSceneActivation && frame > front.builtFrame) {
            // Taken out of the queue before activation, because scene code run by the switch may
            // call LoadAsync and change the vector. The local copy also keeps the op alive for the
            // last two writes.
            PendingLoad load = std::move(front);
            loads.erase(loads.begin());
            Activate(std::move(load.root), load.op->sceneName_);
            load.op->progress_ = 1;
            load.op->done_ = true;
        }
    }
}

void Scenes::FinishFrame() {
    auto& s = S();
    if (!s.requested) return;
    const std::string name = *s.requested;
    // Cleared before the switch, so a Load() made by scene code during it is kept for the end of
    // the next frame instead of being wiped.
    s.requested.reset();
    SwitchNow(name);
}

void Scenes::Reset() {
    auto& s = S();
    s.loads.clear();
    s.requested.reset();
    // The current scene goes before the kept root, so its nodes are torn down while the kept
    // services still exist.
    s.current.reset();
    s.kept.reset();
    s.currentName.clear();
    s.registry.clear();
}

}  // namespace engine
