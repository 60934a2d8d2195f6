#include "engine/ui/WarmUp.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {

Vector2 Under(Vector2 scale, const Node* child) {
    return {scale.x * child->localScale.x, scale.y * child->localScale.y};
}

// The scale a panel's picture is drawn at once the panel rests at its full size. scale: the
// nodes' scales from the panel down to the image's node.
float RestingScale(const Image& image, Vector2 scale) {
    return image.DrawnScaleAt(Canvas::ScaleFactor() * std::max(scale.x, scale.y));
}

void ReadPicturesUnder(const Node* node, Vector2 scale) {
    if (const auto* image = node->GetComponent<Image>(); image && image->texture)
        image->texture->PrepareFor(RestingScale(*image, scale));
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        const Node* child = node->Child(i);
        ReadPicturesUnder(child, Under(scale, child));
    }
}

}  // namespace

// What one look at a node finds, and makes when asked: a picture not read yet (read at the size
// it rests at) or a text not rasterised yet, within what may still be held.
struct WarmUp::Walk {
    // Make it, or only find it.
    bool make = true;
    std::unordered_set<const Label*>& made;
    // Pixels that may still be held (pictures at the size they are held, texts as rasterised);
    // what does not fit is left for its panel's opening. Null: no limit.
    double* pixelsLeft = nullptr;
    // Texts too, or pictures only.
    bool texts = true;
    // The largest size each picture rests at in any closed panel; null: only where it is found.
    const std::unordered_map<const Texture*, float>* largest = nullptr;

    bool Fits(double pixels) const { return !pixelsLeft || pixels <= *pixelsLeft; }
    void Spend(double pixels) const {
        if (pixelsLeft) *pixelsLeft -= pixels;
    }

    bool Picture(Node* node, Vector2 scale) const {
        auto* image = node->GetComponent<Image>();
        if (!image || !image->texture || image->texture->IsPrepared()) return false;
        const float screen = Canvas::ScaleFactor();
        float drawn = RestingScale(*image, scale);
        if (largest) {
            if (auto it = largest->find(image->texture.get()); it != largest->end())
                drawn = std::max(drawn, it->second);
        }
        // As the picture cache holds it: at the screen's scale at least, never above its own size.
        const double held = std::min(1.0f, std::max(screen, drawn));
        const double pixels =
            static_cast<double>(image->texture->Width()) * image->texture->Height() * held * held;
        if (!Fits(pixels)) return false;
        if (make) {
            image->texture->PrepareFor(drawn);
            Spend(pixels);
        }
        return true;
    }

    bool Text(Node* node) const {
        auto* label = node->GetComponent<Label>();
        if (!texts || !label || label->IsPrepared() || made.contains(label)) return false;
        const float screen = Canvas::ScaleFactor();
        const Vector2 size = label->PreferredSize(label->text);
        const double pixels = static_cast<double>(size.x) * size.y * screen * screen;
        if (!Fits(pixels)) return false;
        if (make) {
            label->Prepare();
            made.insert(label);
            Spend(pixels);
        }
        return true;
    }

    // The first thing under node, depth first.
    bool Next(Node* node, Vector2 scale) const {
        if (Picture(node, scale) || Text(node)) return true;
        for (size_t i = 0; i < node->ChildCount(); ++i) {
            Node* child = node->Child(i);
            if (Next(child, Under(scale, child))) return true;
        }
        return false;
    }
};

bool WarmUp::SpareFrame() {
    const double tweenAt = Tween::NextFrameTime();
    const bool tweening = tweenAt >= 0 && tweenAt - TIME_EPSILON <= Time::time();
    return !tweening && !Runtime::RedrawRequested() && !EventSystem::HasPending() && !Scenes::LoadPending();
}

void WarmUp::ReadPictures(const Node* panel) {
    if (panel) ReadPicturesUnder(panel, {1, 1});
}

bool WarmUp::MakeNext(Node* panel) {
    if (!panel) return false;
    return Walk{.made = madeTexts_}.Next(panel, {1, 1});
}

bool WarmUp::MakeNextOf(Node* panel) {
    if (!panel) return false;
    std::unordered_set<const Label*> none;
    return Walk{.made = none}.Next(panel, {1, 1});
}

void WarmUp::Begin() {
    pixelsLeft_ = budgetPixels;
    path_.clear();
    walked_.clear();
    if (!NextClosed(false)) return;
    busy_ = true;
    StartRoutine(Run());
}

Routine WarmUp::Run() {
    // Begin runs in the scene's first frame, which draws everything: the work comes after it.
    for (;;) {
        co_await WaitFrameDuration();
        if (!SpareFrame()) continue;
        const auto start = std::chrono::steady_clock::now();
        bool more = true;
        do {
            more = NextClosed(true);
        } while (more && std::chrono::steady_clock::now() - start < SPARE_FRAME_BUDGET);
        if (!more) break;
    }
    busy_ = false;
}

bool WarmUp::IsPanel(const Node* child) const {
    return std::none_of(notPanels.begin(), notPanels.end(),
                        [child](const NodeRef& other) { return other.Get() == child; });
}

namespace {
bool Closed(const Node* panel) { return !panel->ActiveSelf() && !panel->IsDestroyed(); }

void GatherLargest(const Node* node, Vector2 scale, std::unordered_map<const Texture*, float>& largest) {
    if (const auto* image = node->GetComponent<Image>(); image && image->texture) {
        const float drawn = RestingScale(*image, scale);
        auto [it, added] = largest.try_emplace(image->texture.get(), drawn);
        if (!added) it->second = std::max(it->second, drawn);
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        const Node* child = node->Child(i);
        GatherLargest(child, Under(scale, child), largest);
    }
}
}  // namespace

void WarmUp::UpdateClosed() {
    std::vector<const Node*> closed;
    const Node* layer = GetNode();
    for (size_t i = 0; layer && i < layer->ChildCount(); ++i) {
        const Node* child = layer->Child(i);
        if (IsPanel(child) && Closed(child)) closed.push_back(child);
    }
    const float screen = Canvas::ScaleFactor();
    if (closed == closed_ && screen == largestAt_) return;
    closed_ = std::move(closed);
    largestAt_ = screen;
    largest_.clear();
    for (const Node* panel : closed_) GatherLargest(panel, {1, 1}, largest_);
}

Node* WarmUp::NextPanel() {
    const Node* layer = GetNode();
    for (size_t i = 0; layer && i < layer->ChildCount(); ++i) {
        Node* child = layer->Child(i);
        // Open panels have made theirs as they opened.
        if (IsPanel(child) && Closed(child) &&
            std::find(walked_.begin(), walked_.end(), child) == walked_.end())
            return child;
    }
    return nullptr;
}

bool WarmUp::NextClosed(bool make) {
    UpdateClosed();
    const Walk walk{.make = make,
                    .made = madeTexts_,
                    .pixelsLeft = budgetPixels > 0 ? &pixelsLeft_ : nullptr,
                    .texts = texts,
                    .largest = &largest_};
    for (;;) {
        if (path_.empty()) {
            Node* panel = NextPanel();
            if (!panel) return false;
            path_.push_back({panel->Ref(), {1, 1}, 0});
        }
        Node* panel = path_.front().node.Get();
        if (!panel || !Closed(panel)) {
            // Opened (its opening reads its pictures) or gone: should it close again, its walk
            // starts over then.
            path_.clear();
            continue;
        }
        Visit& at = path_.back();
        Node* node = at.node.Get();
        if (!node || node->IsDestroyed()) {
            path_.pop_back();
            continue;
        }
        if (at.step == 0) {
            at.step = 1;
            if (walk.Picture(node, at.scale)) {
                if (!make) at.step = 0;
                return true;
            }
        }
        if (at.step == 1) {
            at.step = 2;
            if (walk.Text(node)) {
                if (!make) at.step = 1;
                return true;
            }
        }
        if (const size_t child = at.step - 2; child < node->ChildCount()) {
            ++at.step;
            Node* next = node->Child(child);
            const Vector2 scale = Under(at.scale, next);
            path_.push_back({next->Ref(), scale, 0});
            continue;
        }
        path_.pop_back();
        if (path_.empty()) walked_.push_back(panel);
    }
}

}  // namespace engine
