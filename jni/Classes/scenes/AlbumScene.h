// The album of finished dresses (Album): a grid of their thumbnails in a
// vertical scroll view, newest first (three columns on a 3:4 screen, two on
// narrower ones). A tap on one shows it large on a card: the princess drawn
// again wearing it from its choices, beside its photo, with a remove button
// (behind the parental gate) and a close button. The back key closes the
// gate, then the card, then goes back to the main menu.
//
// The thumbnails are read and decoded on a worker of the scene's own; each
// appears in its frame on the frame its pixels arrive. A dress without a
// photo shows the princess drawn from its choices in its frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BaseScene.h"
#include "QuiboParentalGateX.h"
#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/ui/Label.h"
#include "pel/ui/ScrollView.h"

class BackgroundWorker;

class AlbumScene : public BaseScene {
public:
    static AlbumScene* create();
    static pel::Scene* scene();
    bool init() override;
    ~AlbumScene() override;

    void keyBackClicked() override;
    void update(float dt) override;

    // The large view of the dress in cell `index`; closing it.
    void showLarge(size_t index);
    void closeLarge();
    // Remove button: the gate first.
    void askToRemove();
    void removeConfirmed(pel::Ref* = nullptr);
    void removeCancelled(pel::Ref* = nullptr) {}
    void goBack();

    // Cells whose thumbnail is drawn now, and whether every cell the grid
    // shows now has its thumbnail.
    size_t thumbnailsDrawn() const { return drawn_; }
    bool visibleThumbnailsDrawn() const;

    pel::ScrollView* grid = nullptr;
    pel::Menu* gridMenu = nullptr;
    pel::RefPtr<pel::Array> cells;  // MenuItemImage per dress, in album order
    std::vector<std::string> cellIds;
    std::vector<pel::Sprite*> cellPictures;  // the thumbnail in each cell, null until it arrives
    pel::Label* emptyLabel = nullptr;
    pel::MenuItemImage* backButtonItem = nullptr;
    pel::Node* largeView = nullptr;  // the card while shown
    std::string largeId;
    pel::MenuItemImage* removeButton = nullptr;
    pel::MenuItemImage* closeButton = nullptr;
    pel::Sprite* largePrincess = nullptr;
    // The remove button's gate while it is on stage (the stage keeps it).
    pel::WeakPtr<QuiboParentalGateX> parentalGate;

private:
    friend class BaseScene;
    AlbumScene();
    void buildGrid();
    void loadThumbnail(size_t index);
    void cellTapped(pel::Ref* sender);
    void backTapped(pel::Ref*) { goBack(); }
    void removeTapped(pel::Ref*) { askToRemove(); }
    void closeTapped(pel::Ref*) { closeLarge(); }
    pel::Node* pictureForCell(size_t index) const;

    std::unique_ptr<BackgroundWorker> loader_;
    size_t drawn_ = 0;
    unsigned generation_ = 0;  // grids built: answers for an older one are dropped
    float k_ = 1;              // background points per design pixel
};
