"""Check the shipped catalogue files against the pictures beside them.
usage: check_resources.py [RESOURCES]   (standard library only; exit status 1 and one line per fault)

Every JSON resource must parse; every theme names an existing thumbnail, background and tile set; every
tile set has at least MIN_TILES pictures, all present, none twice; exactly one theme is active and it is
unlocked; theme ids are unique; star-chest thresholds rise; shop items point into the shop pictures."""
import json, os, sys

MIN_TILES = 20
SHOP_THUMBS, SHOP_BADGES = 8, 3       # lengths of the picture lists the scene gives the shop (gen_shop.py)
res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
faults = []


def load(name):
    try:
        with open(os.path.join(res, name + ".json"), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        faults.append(f"{name}: {e}")
        return None


def picture(name):
    return any(os.path.isfile(os.path.join(res, name + ext)) for ext in (".png", ".jpg"))


themes = load("themes")
if themes:
    ts = themes["gameThemes"]
    ids = [t["itemID"] for t in ts]
    if len(set(ids)) != len(ids):
        faults.append("themes: itemID used twice")
    active = [t for t in ts if t["active"]]
    if len(active) != 1 or active[0]["isLocked"]:
        faults.append("themes: exactly one theme must be active, and unlocked")
    for t in ts:
        for key in ("thumb", "background"):
            if not picture(t[key]):
                faults.append(f"theme {t['itemID']}: no picture {t[key]}")
        if t["isLocked"] and not t["errorMessage"].startswith("Oops..."):
            faults.append(f"theme {t['itemID']}: lock message should begin 'Oops...'")
        tiles = load(t["tileSet"])
        if tiles:
            names = tiles["tiles"]
            if len(names) < MIN_TILES:
                faults.append(f"{t['tileSet']}: {len(names)} pictures, fewer than {MIN_TILES}")
            if len(set(names)) != len(names):
                faults.append(f"{t['tileSet']}: a picture listed twice")
            faults += [f"{t['tileSet']}: no picture {n}" for n in names if not picture(n)]

chests = load("chest_reward")
if chests:
    stars = [c["totalStar"] for c in chests["chestRewards"]]
    if any(b <= a for a, b in zip(stars, stars[1:])) or (stars and stars[0] <= 0):
        faults.append("chest_reward: totalStar must rise from chest to chest")
    for c in chests["chestRewards"]:
        if not c["rewardBonus"] or any(r["bonusKind"] not in (1, 2, 3, 4) or r["amount"] <= 0 for r in c["rewardBonus"]):
            faults.append(f"chest_reward: '{c['title']}' has an empty or unknown reward")

shop = load("iap_products")
if shop:
    for i, p in enumerate(shop["purchaseList"]):
        if not 0 <= p["thumbIndex"] < SHOP_THUMBS or not -1 <= p["saleOffThumbIndex"] < SHOP_BADGES:
            faults.append(f"iap_products: item {i} points outside the shop pictures")
        if p["purchaseKind"] not in (1001, 1002) or p["bonusKind"] not in (1, 2, 3, 4) or p["rewardAmount"] <= 0:
            faults.append(f"iap_products: item {i} has an unknown kind or no reward")

ads = load("adconfig")
if ads and not any(a["adKind"] == 1003 for a in ads["listAdConfig"]):
    faults.append("adconfig: no rewarded-video entry")

for f in faults:
    print(f)
print("resources:", "ok" if not faults else f"{len(faults)} faults")
sys.exit(1 if faults else 0)
