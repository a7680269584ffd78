#pragma once

#include <string>

#include "Ex/MenuEx.h"
#include "core/InAppManagerDelegate.h"
#include "core/ShopValueDM.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class LayerColor;
class Menu;
class MenuItem;
}  // namespace eng
class Kakaku;

class NavigationBar;

// The shop: five packs of tickets bought through the host's store. Prices come from the store at
// most once a day and are kept in the "ShopValueItem" save file; a pack that would pass the
// ticket limit is sold out. The purchase bridge credits the tickets; the shop shows the result.
class ShopLayer : public eng::Layer, public InAppManagerDelegate {
public:
    static constexpr int kPackMenuTag = 10;
    static constexpr int kRowCount = 5;
    // Without an answer to a price request or a purchase, the menus come back after this time.
    static constexpr float kStoreTimeout = 10.0f;
    // A purchase still unanswered this long after the game is back from the background is given
    // up (an answer that comes with the return is shown as usual).
    static constexpr float kPurchaseAnswerGraceSeconds = 3.0f;

    static eng::RefPtr<ShopLayer> create();
    // A new scene holding a new shop: what the other tabs switch to.
    static eng::RefPtr<eng::Scene> scene();
    static ShopLayer* sharedScene();
    ~ShopLayer() override;

    static bool compareScores(const Kakaku* a, const Kakaku* b);

    void dispShop();
    void onLoad(const std::string& priceList) override;
    void onLoad() override;
    void onLoadShopValue();
    void onSuccess(const std::string& productId) override;
    void onCancel() override;

    void buyTapped(eng::Object* sender);
    void homeTapped(eng::Object* sender);
    void huntTapped(eng::Object* sender);
    void voiceTapped(eng::Object* sender);
    void settingTapped(eng::Object* sender);
    void shopTapped(eng::Object* sender);
    void keyBackClicked() override;
    void onExit() override;
    // Back from the background: a purchase that brought no answer is given up soon, so that the
    // shop never stays locked; a success that comes later is still credited and shown.
    void applicationWillEnterForeground();

    bool isProcessing() const;
    eng::Menu* getPackMenu() const { return _packMenu; }

private:
    ShopLayer();
    bool init();
    void setup();
    void buildNavigation();
    float addPackRow(int row);
    void buildProcessingOverlay();
    void setMenusEnabled(bool enabled);
    void showPriceOnButton(int row, eng::MenuItem* button);
    void storeTimedOut();
    void purchaseTimedOut();
    void endPurchaseWait();
    void releaseDelegate();

    static ShopLayer* s_shared;
    eng::RefPtr<ShopValueDM> _shopValueDM;
    eng::Layer* _contentLayer = nullptr;
    NavigationBar* _naviMenu = nullptr;
    MenuEx* _packMenu = nullptr;
    eng::LayerColor* _processingLayer = nullptr;
    bool _soldOut[kRowCount] = {};
    bool _purchasePending = false;
    int _today = 0;
};
