#!/usr/bin/env python3
"""Writes the pet guides' sample content:

- their rows of the guide table (asset "Guide"): guide 24 soft and due for
  the sandbox role (level 1, two pets), so that its hand is on the HUD's pet
  button from the map's entry on; the others forced or soft as each script
  allows, with trigger levels the sandbox role does not reach (37 is only
  started by the new-pet reveal: its condition never holds in a pass);
  guide 14 with a three-value kind-19 completion condition, 31 with a
  two-value one;
- the texts of the pet guides' text ids.
Texts already present are kept as they are; the rows are replaced."""
from plug_nodes import add_texts, write_rows


def row(gid, info, conds, done=None, max_level=200, force=0):
    return {"Guide_id": gid, "Guide_info": info, "activeConds": conds, "complete_condition": done or [],
            "priority": 0, "Max_level": max_level, "isforce": force}


write_rows("Guide.json", "Guide_id", [
    row(5, "宠物升级引导", [[1, 12], [8, 1]], None, 30, 1),
    row(9, "宠物鉴定引导", [[1, 8], [14]], None, 15, 0),
    row(14, "第一次宠物进化引导", [[1, 18], [13, 1]], [19, 9101, 1], 40, 1),
    row(22, "宠物放生引导", [[1, 20], [12, 10]], None, 40, 1),
    row(24, "第三只宠物上阵引导", [[1, 1], [12, 2]], None, 200, 0),
    row(29, "Z水晶引导", [[1, 25]], None, 50, 1),
    row(31, "第二次宠物进化引导", [[1, 22], [13, 2]], [19, 9101], 40, 0),
    row(32, "宠物装备引导", [[1, 24]], None, 50, 1),
    row(33, "宠物属性克制引导", [[1, 14]], None, 40, 0),
    row(34, "宠物羁绊引导", [[1, 16]], None, 40, 0),
    row(37, "获得优秀宠物引导", [[9]], None, 200, 0),
])

add_texts([
    ("-1004516", ("点这里展开按钮栏", "點這裡展開按鈕欄", "Tap here to open the button row")),
    ("-1004519", ("点这里看看你的宠物", "點這裡看看你的寵物", "Have a look at your pets")),
    ("-1004520", ("宠物可以升星了，去看看吧", "寵物可以升星了，去看看吧", "Your pet can gain a star: have a look")),
    ("-1004521", ("打开升星页", "打開升星頁", "Open the star page")),
    ("-1004522", ("点这里给宠物升星", "點這裡給寵物升星", "Tap here to add a star")),
    ("-1004524", ("点这里返回", "點這裡返回", "Tap here to go back")),
    ("-1004529", ("点这里打开宠物", "點這裡打開寵物", "Tap here to open your pets")),
    ("-1004530", ("打开宠物仓库", "打開寵物倉庫", "Open the pet storage")),
    ("-1004531", ("看看这只宠物的属性", "看看這隻寵物的屬性", "Look at this pet's properties")),
    ("-1004532", ("点这里去鉴定", "點這裡去鑑定", "Tap here to appraise it")),
    ("-1004538", ("打开宠物背包", "打開寵物背包", "Open the pet bag")),
    ("-1004543", ("打开进化页", "打開進化頁", "Open the evolution page")),
    ("-1004544", ("添加一只材料宠物", "添加一隻材料寵物", "Add a material pet")),
    ("-1004545", ("选择要进化的宠物", "選擇要進化的寵物", "Choose the pet to evolve")),
    ("-1004546", ("选这只宠物做材料", "選這隻寵物做材料", "Use this pet as the material")),
    ("-1004547", ("关闭背包", "關閉背包", "Close the bag")),
    ("-1004548", ("点这里进化", "點這裡進化", "Tap here to evolve")),
    ("-1004549", ("点开按钮栏，让宠物上阵", "點開按鈕欄，讓寵物上陣", "Open the button row to line a pet up")),
    ("-1004550", ("让宠物跟随你", "讓寵物跟隨你", "Let the pet follow you")),
    ("-1004554", ("打开宠物装备", "打開寵物裝備", "Open the pet's equipment")),
    ("-1004555", ("选一件装备", "選一件裝備", "Choose a piece of equipment")),
    ("-1004556", ("穿上它", "穿上它", "Put it on")),
    ("-1004557", ("给装备升级", "給裝備升級", "Level the equipment up")),
    ("-1004558", ("点这里升级", "點這裡升級", "Tap here to level up")),
    ("-1004559", ("关闭升级页", "關閉升級頁", "Close the level-up page")),
    ("-1004561", ("再来强化装备", "再來強化裝備", "Now strengthen the equipment")),
    ("-1004562", ("添加强化材料", "添加強化材料", "Add a strengthening material")),
    ("-1004563", ("选这件材料", "選這件材料", "Choose this material")),
    ("-1004564", ("确定", "確定", "Confirm")),
    ("-1004565", ("点这里强化", "點這裡強化", "Tap here to strengthen")),
    ("-1004566", ("关闭强化页", "關閉強化頁", "Close the strengthen page")),
    ("-1004567", ("点这里离开", "點這裡離開", "Tap here to leave")),
    ("-1004572", ("点这里给宠物升级", "點這裡給寵物升級", "Tap here to level your pet up")),
    ("-1004573", ("点开按钮栏，去放生宠物", "點開按鈕欄，去放生寵物", "Open the button row to release pets")),
    ("-1004574", ("不需要的宠物可以放生", "不需要的寵物可以放生", "Pets you do not need can be released")),
    ("-1004575", ("放生的宠物会留下材料", "放生的寵物會留下材料", "Released pets leave materials behind")),
    ("-1004576", ("点开按钮栏", "點開按鈕欄", "Open the button row")),
    ("-1004586", ("一键穿戴水晶", "一鍵穿戴水晶", "Wear crystals in one tap")),
    ("-1004587", ("打开Z水晶页", "打開Z水晶頁", "Open the Z-crystal page")),
    ("-1005428", ("恭喜，你得到了一只优秀的宠物", "恭喜，你得到了一隻優秀的寵物", "Well done: a fine pet is yours")),
    ("-1005510", ("看看这颗水晶", "看看這顆水晶", "Look at this crystal")),
    ("-1005511", ("强化水晶", "強化水晶", "Intensify the crystal")),
    ("-1005512", ("选一颗材料水晶", "選一顆材料水晶", "Choose a material crystal")),
    ("-1005513", ("点这里强化", "點這裡強化", "Tap here to intensify")),
    ("-1005514", ("强化成功", "強化成功", "Intensified")),
    ("-100546", ("属性克制会影响伤害", "屬性剋制會影響傷害", "Type matchups change the damage")),
    ("-100632", ("真棒！点一下继续", "真棒！點一下繼續", "Great! Tap to go on")),
])
