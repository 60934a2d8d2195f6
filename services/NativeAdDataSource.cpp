/*
 * Builds the card for a native advertisement and keeps its background in step with its contents.
 * Build creates the elements empty and hides them through Clear. Whatever fills an element must
 * also activate its node, since Filled looks only at those active flags. Update compares that
 * answer with the card's picture and switches the picture when they differ.
 */
#include "services/NativeAdDataSource.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace {
constexpr const char* TEXT_FONT = "fonts/Quicksand-Bold";
constexpr const char* TITLE_FONT = "fonts/CherryBomb-Regular";
const Color INK{0.36f, 0.22f, 0.12f, 1};

void Hide(Component* c) {
    if (c) c->GetNode()->SetActive(false);
}
bool Shown(const Component* c) { return c && c->GetNode()->ActiveSelf(); }
}  // namespace

void NativeAdDataSource::Clear() {
    Hide(imgAdIcon);
    Hide(imgAdChoice);
    Hide(lbHeadline);
    Hide(lbBody);
    Hide(lbAdvertiser);
    Hide(lbCallToAction);
    Hide(btnCallToAction);
}

// Body, advertiser, choice mark or button text alone do not count as filled.
bool NativeAdDataSource::Filled() const {
    return Shown(lbHeadline) || Shown(imgAdIcon) || Shown(btnCallToAction);
}

// Switches the picture, not the node, because this component and the elements live on or under
// that node. A redraw is requested only on a change.
void NativeAdDataSource::Update() {
    auto* card = GetNode()->GetComponent<Image>();
    const bool filled = Filled();
    if (!card || card->enabled == filled) return;
    card->enabled = filled;
    Runtime::RequestRedraw();
}

NativeAdDataSource* NativeAdDataSource::Build(Node* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    Image* card = UiBuilder::AddImage(parent, "NativeAd", "ui/panel", anchor, position, size);
    card->SetBorder(60, 60, 60, 60);
    card->borderScale = 0.6f;
    auto* ad = card->GetNode()->AddComponent<NativeAdDataSource>();
    // [icon] [headline, body, advertiser] [call to action], in proportion to the card.
    const float h = size.y;
    // Leaves 30 units above and below, so the height must exceed 60. A 900 by 200 card gets an
    // icon of 140, a button of 220 by 80 and text from 194 to 624, which ends 26 short of the
    // button at 650.
    const float icon = h - 60;
    ad->imgAdIcon =
        UiBuilder::AddImage(card->GetNode(), "Icon", "", {0, 0.5f}, {30 + icon / 2, 0}, {icon, icon});
    ad->imgAdIcon->preserveAspect = true;
    ad->imgAdChoice = UiBuilder::AddImage(card->GetNode(), "AdChoice", "", {1, 1}, {-30, -30}, {32, 32});
    const float ctaW = std::min(220.0f, size.x * 0.26f);
    const float ctaH = std::min(80.0f, h * 0.4f);
    const float textX = 30 + icon + 24;
    const float textW = size.x - textX - ctaW - 56;
    const float centreX = textX + textW / 2;
    // Body text as large as the card allows: two lines that read at a glance on a phone.
    ad->lbHeadline = UiBuilder::AddLabel(card->GetNode(), "Headline", "", TITLE_FONT, h * 0.19f, INK, {0, 1},
                                         {centreX, -h * 0.2f}, {textW, h * 0.24f});
    ad->lbHeadline->alignment = TextAnchor::MiddleLeft;
    ad->lbHeadline->shrinkToFit = true;
    // The rows do not overlap: measured from the top, the headline spans 0.08h to 0.32h, the body
    // 0.33h to 0.73h and the advertiser 0.80h to 0.94h.
    ad->lbBody = UiBuilder::AddLabel(card->GetNode(), "Body", "", TEXT_FONT, h * 0.165f, INK, {0, 1},
                                     {centreX, -h * 0.53f}, {textW, h * 0.4f});
    ad->lbBody->alignment = TextAnchor::MiddleLeft;
    ad->lbBody->wrap = true;
    ad->lbBody->shrinkToFit = true;
    ad->lbAdvertiser = UiBuilder::AddLabel(card->GetNode(), "Advertiser", "", TEXT_FONT, h * 0.12f,
                                           Color(INK.r, INK.g, INK.b, 0.7f), {0, 0}, {centreX, h * 0.13f},
                                           {textW, h * 0.14f});
    ad->lbAdvertiser->alignment = TextAnchor::MiddleLeft;
    ad->btnCallToAction = UiBuilder::AddButton(card->GetNode(), "ButtonCallToAction", "ui/btn_green",
                                               {1, 0.5f}, {-30 - ctaW / 2, 0}, {ctaW, ctaH});
    auto* ctaImage = ad->btnCallToAction->GetNode()->GetComponent<Image>();
    ctaImage->SetBorder(64, 0, 64, 0);
    // Ties the border to the height: at 80 the scale is 0.625, which makes 64 into 40, half the
    // button.
    ctaImage->borderScale = ctaH / 128.0f;
    ad->lbCallToAction =
        UiBuilder::AddLabel(ad->btnCallToAction->GetNode(), "Text", "", TEXT_FONT, ctaH * 0.42f,
                            Color(1, 1, 1, 1), {0.5f, 0.5f}, {0, 3}, {ctaW - 30, ctaH - 16});
    ad->lbCallToAction->shrinkToFit = true;
    // The label lies over the button and must not take its taps.
    ad->lbCallToAction->raycastTarget = false;
    ad->Clear();
    return ad;
}
