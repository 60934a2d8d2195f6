#pragma once

#include <chrono>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/NodeRef.h"

namespace engine {

class Label;
class Node;
class Texture;

// Makes ahead what a hidden panel's first showing would make in the frames that show it: its
// pictures read from their files at the size they rest at (through the texture cache's
// preparer, Texture::PrepareFor) and its texts rasterised. It sits on a layer of panels (a
// scene's popups) and, once begun, works on the closed ones (the hidden children of its node)
// in the frames where nothing moves, a picture or a few texts a frame, until nothing is left;
// then the frame loop may sleep.
//
// Pictures and texts are what the canvas's Image and Label draw, so it lives beside them: the
// drawing layer below knows neither.
class WarmUp : public Component {
  public:
    // What one spare frame spends on the closed panels: past it no further picture or text is
    // begun (the first one of the frame is made whatever it costs).
    static constexpr std::chrono::microseconds SPARE_FRAME_BUDGET{2000};

    // The most pixels the work ahead may add (pictures at the size they are held, texts as
    // rasterised), for a scene near its memory goal; what does not fit is made when its panel
    // opens. 0: no limit. Set before Begin.
    double budgetPixels = 0;
    // Whether texts are rasterised ahead too. Each font size a text needs is opened with it, and
    // an open font holds more memory than its text's pixels.
    bool texts = true;
    // Children of the layer that are no panels (a backdrop, a toast layer): never worked on.
    std::vector<NodeRef> notPanels;

    // Starts the work from the next frame, when there is any (no display, or all of it made
    // already: no frame is asked for).
    void Begin();
    // True while pictures and texts of the closed panels wait for spare frames.
    bool Busy() const { return busy_; }

    // Makes one thing the panel's first showing would make in its frame and nobody has made
    // yet, whatever it costs and whatever the budget: a picture read at the size it rests at or
    // a text rasterised. False when none is left.
    bool MakeNext(Node* panel);
    // The same without a layer: texts made by earlier calls are not remembered.
    static bool MakeNextOf(Node* panel);
    // Reads the pixels of a panel's pictures now, at the size they are drawn at once the panel
    // rests, so its opening only draws and its resting needs no second read. Pictures read
    // before are not read again.
    static void ReadPictures(const Node* panel);

    // A frame in which nothing moves: no tween animating (one only waiting out its delay does
    // not count), no redraw asked for (a scroll gliding, particles alive), no input waiting and
    // no scene change coming. Work done in it delays no animation.
    static bool SpareFrame();

  private:
    // Where the walk over the closed panels stands: the path of nodes from the panel down to
    // the one being looked at, so each spare frame goes on from there instead of starting again.
    struct Visit {
        NodeRef node;
        Vector2 scale;
        // 0: its picture is next, 1: its text, 2 on: its children from child - 2.
        size_t step = 0;
    };
    struct Walk;

    Routine Run();
    // Makes (or with make false, only finds) the next thing of the closed panels; false when
    // none is left.
    bool NextClosed(bool make);
    Node* NextPanel();
    bool IsPanel(const Node* child) const;
    // The closed panels now; when they changed, the largest size each picture rests at in any
    // of them is found again (a picture several panels share is read once, at the largest).
    void UpdateClosed();

    bool busy_ = false;
    double pixelsLeft_ = 0;
    std::vector<Visit> path_;
    // Panels walked to their end: compared, never followed.
    std::vector<const Node*> walked_;
    std::vector<const Node*> closed_;
    std::unordered_map<const Texture*, float> largest_;
    // The screen's scale largest_ was found at.
    float largestAt_ = 0;
    // Texts made ahead so far: compared, never followed (one may be gone by now). Each is made
    // once only, so a text that keeps changing behind a closed panel (a countdown) cannot keep
    // the work going for ever.
    std::unordered_set<const Label*> madeTexts_;
};

}  // namespace engine
