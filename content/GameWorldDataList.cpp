/*
 * Loads and saves the world list under one shared file name, so LoadLocal reads back what Save
 * wrote.
 */
#include "content/GameWorldDataList.h"

#include "content/Constant.h"
#include "content/LocalArchive.h"

std::unique_ptr<GameWorldDataList> GameWorldDataList::LoadLocal() {
    return LocalArchive::Load<GameWorldDataList>(Constant::LOCAL_WORLD_FILE,
                                                 LocalArchive::OnDamage::SetAside);
}

bool GameWorldDataList::Save() const { return LocalArchive::Save(Constant::LOCAL_WORLD_FILE, *this); }
