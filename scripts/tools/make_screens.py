#!/usr/bin/env python3
"""Writes the level screens: content/Templates/Screens.json (the level's "Canvas": main
screen, HUD, win screen, lose popup, pause popup and the coin flight), the tutorial
template content/Templates/Tutorial.json, the workshop's end and pause popups
content/Templates/WorkshopScreens.json, and the screens' animation controllers under
content/Animations. Laid out on the 1080x1920 portrait reference canvas.

Run from the repository root: python3 scripts/tools/make_screens.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left in scripts/tools
from string_keys import add_keys, key_of

WHITE = [1, 1, 1, 1]
DARK = [0.12, 0.13, 0.18, 1]
YELLOW = [1, 0.86, 0.25, 1]
S = "Sprites/Screens/"


def rt(amin, amax=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    """Written with y up (1: top); the canvas has y down, so the y's are turned over here."""
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": [amin[0], 1 - amax[1]], "anchorMax": [amax[0], 1 - amin[1]],
            "pivot": [pivot[0], 1 - pivot[1]], "sizeDelta": list(size), "anchoredPosition": [pos[0], -pos[1]]}


def full():
    return rt((0, 0), (1, 1))


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def image(sprite=None, color=WHITE, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = S + sprite
    c.update(extra)
    return c


def text(value, size, color=WHITE, align="MiddleCenter", outline=6):
    # One line, drawn smaller when it would spill over its box ("LEVEL 31", "SOUND OFF").
    return {"type": "TextLabel", "text": value, "fontSize": size, "color": color, "alignment": align,
            "outlineWidth": outline, "outlineColor": [0.08, 0.08, 0.12, 1], "wrap": False, "fit": True}


def label(value, size, **kw):
    return node("Label", [full(), text(value, size, **kw)])


def button(name, sprite, caption, rect, size=80):
    return node(name, [rect, image(sprite, raycast=True), {"type": "Button"}], [label(caption, size)])


def dim():
    # Over the whole window: a wide one shows the scene beside the layout's band.
    return node("Dim", [full(), image(color=[0, 0, 0, 0.6], raycast=True), {"type": "ScreenFill"}])


def coins_box(path_prefix):
    # top right: the coin and the count beside it
    return node("Coins", [rt((1, 1), pivot=(1, 1), size=(360, 120), pos=(-30, -30)),
                          image(color=[0, 0, 0, 0.35])], [
        node("Icon", [rt((0, 0.5), pivot=(0, 0.5), size=(96, 96), pos=(14, 0)), image("Coin")]),
        node("Value", [rt((0, 0), (1, 1), size=(-130, 0), pos=(55, 0)), text("0", 72, YELLOW, "MiddleRight")]),
    ])


def skin_choice():
    # Under the level and the coins: the unlocked skins in turn, the car above showing each.
    def arrow(name, caption, side):
        return button(name, "BlueButton", caption,
                      rt((side, 0.5), pivot=(side, 0.5), size=(150, 120)), 80)
    return node("SkinChoice", [rt((0.5, 1), pivot=(0.5, 1), size=(700, 120), pos=(0, -1500))], [
        arrow("PrevButton", "<", 0),
        node("Label", [rt((0, 0), (1, 1), size=(-340, 0)), text("SKIN 1 OF 1", 60)]),
        arrow("NextButton", ">", 1),
    ], active=False)


def main_screen():
    return node("Main", [full(), {"type": "UIMain", "_start_btn": "Main/StartButton", "_animator": "Main",
                                  "_level_t": "Main/Info/Level", "_money_t": "Main/Info/Coins/Value",
                                  "_campaign": "Main/Campaign", "_skinRow": "Main/SkinChoice",
                                  "_skinPrev_btn": "Main/SkinChoice/PrevButton",
                                  "_skinNext_btn": "Main/SkinChoice/NextButton",
                                  "_skin_t": "Main/SkinChoice/Label"},
                         {"type": "AnimationStateMachine", "_controller": "Animations/MainScreen"}], [
        node("Title", [rt((0.5, 1), pivot=(0.5, 1), size=(1000, 150), pos=(0, -40)),
                       text("SCRAP DASH", 110, YELLOW, outline=8)]),
        # The controls stand below the road, so the car waiting on it is seen between them and
        # the title.
        button("StartButton", "GreenButton", "START",
               rt((0.5, 1), pivot=(0.5, 1), size=(600, 190), pos=(0, -1000)), 96),
        # Where the player stands before START (under the sound switches).
        node("Info", [rt((0.5, 1), pivot=(0.5, 1), size=(700, 110), pos=(0, -1360)), image(color=[0, 0, 0, 0.35])], [
            node("Level", [rt((0, 0), (0.5, 1), size=(-20, 0), pos=(10, 0)), text("LEVEL 1", 64)]),
            node("Coins", [rt((0.5, 0), (1, 1))], [
                node("Icon", [rt((0, 0.5), pivot=(0, 0.5), size=(80, 80), pos=(20, 0)), image("Coin")]),
                node("Value", [rt((0, 0), (1, 1), size=(-130, 0), pos=(45, 0)), text("0", 64, YELLOW, "MiddleRight")]),
            ]),
        ]),
        skin_choice(),
        # Under everything else: a player looks for it once, not every run.
        button("SettingsButton", "BlueButton", "SETTINGS",
               rt((0.5, 1), pivot=(0.5, 1), size=(500, 110), pos=(0, -1650)), 56),
        # Past the last level: the bonus run goes on under this.
        node("Campaign", [rt((0.5, 1), pivot=(0.5, 1), size=(900, 110), pos=(0, -205)),
                          text("CAMPAIGN DONE", 80, YELLOW, outline=8)], active=False),
    ])


def progress_screen():
    bar_w = 900
    marker = node("MarkerTemplate", [rt((0.5, 0.5), size=(84, 84)),
                                     {"type": "ObstacleUI", "background": "Progress/Bar/MarkerTemplate",
                                      "foreground": "Progress/Bar/MarkerTemplate/Icon",
                                      "icon": "Progress/Bar/MarkerTemplate/Icon",
                                      "counters": ["Progress/Bar/MarkerTemplate/Counter",
                                                   "Progress/Bar/MarkerTemplate/Counter2"]},
                                     image("MarkerBackground")], [
        # Everything is in fractions of the marker, which the HUD sizes to fit the course.
        node("Icon", [rt((0.12, 0.22), (0.88, 0.98)), image("MarkerIcon")]),
        # The parts at hand that clear the obstacle, as badges on the lower corners.
        node("Counter", [rt((0.56, 0), (1, 0.44)), image()]),
        node("Counter2", [rt((0, 0), (0.44, 0.44)), image()]),
    ], active=False)
    bar = node("Bar", [rt((0.5, 1), pivot=(0.5, 1), size=(bar_w, 44), pos=(0, -200)),
                       image(color=[0.1, 0.12, 0.2, 0.85]),
                       {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0,
                        "fillRect": "Progress/Bar/Fill", "handleRect": "Progress/Bar/Handle"}], [
        node("Fill", [rt((0, 0), (1, 1)), image(color=[0.35, 0.85, 0.4, 1])]),
        node("Start", [rt((0, 0.5), size=(0, 0))]),
        node("End", [rt((1, 0.5), size=(0, 0))]),
        node("Finish", [rt((1, 0.5), size=(16, 80)), image(color=WHITE)]),
        node("Markers", [rt((0, 0), (1, 1))]),
        node("Handle", [rt((0, 0.5), size=(90, 70), pos=(0, 0)), image("CarMarker")]),
        marker,
    ])
    speedo = node("Speedometer", [rt((1, 1), pivot=(1, 1), size=(260, 150), pos=(-30, -300)), image("Dial"),
                                  {"type": "Speedometer", "_arrow": "Progress/Speedometer/Needle",
                                   "_minCorner": [0, 0, -90], "_maxCorner": [0, 0, 90], "_maxSpeed": 12,
                                   "_rotateSpeed": 6}], [
        node("Needle", [rt((0.5, 0), pivot=(0.5, 0.1), size=(24, 110), pos=(0, 12)), image("Needle")]),
    ])
    # What comes next, as the car nears it: the obstacle and the part that clears it.
    warning = node("Warning", [full(), {"type": "ObstacleWarning", "_panel": "Progress/Warning/Panel",
                                        "_obstacle": "Progress/Warning/Panel/Obstacle",
                                        "_counters": ["Progress/Warning/Panel/Counter",
                                                      "Progress/Warning/Panel/Counter2",
                                                      "Progress/Warning/Panel/Counter3"], "_lead": 2.5}], [
        # The obstacle, then the parts at hand that clear it, read left to right.
        node("Panel", [rt((0.5, 1), pivot=(0.5, 1), size=(490, 120), pos=(0, -300)),
                       image(color=[0.1, 0.12, 0.2, 0.8])], [
            node("Obstacle", [rt((0, 0.5), pivot=(0, 0.5), size=(90, 90), pos=(10, 0)), image()]),
            node("Text", [rt((0, 0.5), pivot=(0, 0.5), size=(178, 100), pos=(102, 0)), text("AHEAD! USE", 36, YELLOW)]),
            node("Counter", [rt((0, 0.5), pivot=(0, 0.5), size=(66, 66), pos=(282, 0)), image()]),
            node("Counter2", [rt((0, 0.5), pivot=(0, 0.5), size=(66, 66), pos=(350, 0)), image()]),
            node("Counter3", [rt((0, 0.5), pivot=(0, 0.5), size=(66, 66), pos=(418, 0)), image()]),
        ], active=False),
    ])
    return node("Progress", [full(), {"type": "UIProgress", "_money_t": "Progress/Coins/Value",
                                      "_level_t": "Progress/Level/Value", "_restart_btn": "Progress/RestartButton",
                                      "_slider": "Progress/Bar", "_templateObstacle": "Progress/Bar/MarkerTemplate",
                                      "_barNode": "Progress/Bar/Markers", "_start": "Progress/Bar/Start",
                                      "_end": "Progress/Bar/End"}], [
        node("Level", [rt((0, 1), pivot=(0, 1), size=(330, 120), pos=(30, -30)), image(color=[0, 0, 0, 0.35])], [
            node("Caption", [rt((0, 0), (0.62, 1)), text("LEVEL", 56)]),
            node("Value", [rt((0.62, 0), (1, 1)), text("1", 72, YELLOW)]),
        ]),
        coins_box("Progress"),
        button("RestartButton", None, "", rt((0, 1), pivot=(0, 1), size=(120, 120), pos=(30, -300)))
        | {"components": [rt((0, 1), pivot=(0, 1), size=(120, 120), pos=(30, -300)),
                          image("RestartButton", raycast=True), {"type": "Button"}], "children": []},
        node("PauseButton", [rt((0, 1), pivot=(0, 1), size=(120, 120), pos=(170, -300)),
                             image("PauseButton", raycast=True), {"type": "Button"}]),
        bar,
        speedo,
        warning,
    ], active=False)


def panel(children, size=(900, 1000), pos=(0, 0)):
    return node("Panel", [rt((0.5, 0.5), size=size, pos=pos), image("Panel", raycast=True)], children)


def win_screen():
    row = node("RowTemplate", [rt((0.5, 0.5), size=(160, 220)),
                               {"type": "DetailScore", "_icon": "Win/ScorePopup/Panel/Rows/RowTemplate/Icon",
                                "_countText": "Win/ScorePopup/Panel/Rows/RowTemplate/Count",
                                "_animationCurve": {"keys": [[0, 0.3], [0.6, 1.2], [1, 1]]}, "_speed": 0.3,
                                "_startScale": [0.3, 0.3, 1]}], [
        node("Icon", [rt((0.5, 1), pivot=(0.5, 1), size=(140, 140)), image()]),
        node("Count", [rt((0.5, 0), pivot=(0.5, 0), size=(160, 70)), text("X1", 56)]),
    ], active=False)
    skin = node("SkinPopup", [full()], [panel([
        node("Title", [rt((0.5, 1), pivot=(0.5, 1), size=(840, 130), pos=(0, -30)), text("NEW SKIN", 84, YELLOW)]),
        # The skin pictures are 3:2; shown at three times their size so a fill of 0.2 reads.
        node("Background", [rt((0.5, 0.5), size=(576, 384), pos=(0, 60)), image(color=[0.35, 0.35, 0.4, 1])]),
        node("Foreground", [rt((0.5, 0.5), size=(576, 384), pos=(0, 60)),
                            image(imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
        node("Percent", [rt((0.5, 0.5), size=(700, 90), pos=(0, -180)), text("0%", 64, WHITE)]),
        button("OkButton", "GreenButton", "OK", rt((0.5, 0), pivot=(0.5, 0), size=(480, 160), pos=(0, 50)), 90),
    ])])
    score = node("ScorePopup", [full()], [panel([
        node("Title", [rt((0.5, 1), pivot=(0.5, 1), size=(840, 130), pos=(0, -30)),
                       text("LEVEL COMPLETE", 76, YELLOW)]),
        node("Rows", [rt((0.5, 0.5), size=(800, 240), pos=(0, 40)),
                      {"type": "HorizontalLayout", "spacing": 12, "childAlignment": "Middle", "fit": True}], [row]),
        button("NextButton", "OrangeButton", "NEXT", rt((0.5, 0), pivot=(0.5, 0), size=(480, 160), pos=(0, 50)), 90),
    ])], active=False)
    return node("Win", [full(), {"type": "UIWin", "_animator": "Win", "_nextBtn": "Win/ScorePopup/Panel/NextButton",
                                 "_coins": "Win/Coins/Value", "_winPopup": "Win/ScorePopup",
                                 "_detailTemplate": "Win/ScorePopup/Panel/Rows/RowTemplate",
                                 "_detailPanel": "Win/ScorePopup/Panel/Rows", "_popupSkin": "Win/SkinPopup",
                                 "_backgroundImage": "Win/SkinPopup/Panel/Background",
                                 "_foregroundImage": "Win/SkinPopup/Panel/Foreground",
                                 "_okBtn": "Win/SkinPopup/Panel/OkButton",
                                 "_skinTitle": "Win/SkinPopup/Panel/Title",
                                 "_skinPercent": "Win/SkinPopup/Panel/Percent", "_finale": ""},
                        {"type": "AnimationStateMachine", "_controller": "Animations/Popup"}],
                [dim(), skin, score, coins_box("Win"), {"template": "Templates/SaveToast", "name": "SaveToast"}],
                active=False)


def lose_screen():
    return node("Lose", [full(), {"type": "UILose", "_nextBtn": "Lose/Panel/RetryButton", "_animator": "Lose"},
                         {"type": "AnimationStateMachine", "_controller": "Animations/Popup"}], [
        dim(),
        panel([
            node("Title", [rt((0.5, 1), pivot=(0.5, 1), size=(840, 150), pos=(0, -40)), text("CRASHED!", 100, YELLOW)]),
            node("Text", [rt((0.5, 0.5), size=(760, 200), pos=(0, 60)), text("TRY ANOTHER BUILD", 60)]),
            button("RetryButton", "OrangeButton", "RETRY",
                   rt((0.5, 0), pivot=(0.5, 0), size=(520, 170), pos=(0, 60)), 90),
        ], size=(900, 760)),
    ], active=False)


def finale_screen():
    """The end of the campaign, over the win screen: what the run came to."""
    def row(name, caption, y):
        return node(name, [rt((0.5, 1), pivot=(0.5, 1), size=(760, 110), pos=(0, y)), image(color=[0, 0, 0, 0.3])], [
            node("Caption", [rt((0, 0), (0.55, 1), size=(-30, 0), pos=(15, 0)), text(caption, 56, WHITE, "MiddleLeft")]),
            node("Value", [rt((0.55, 0), (1, 1), size=(-30, 0), pos=(-15, 0)), text("0", 64, YELLOW, "MiddleRight")]),
        ])
    return node("Finale", [full()], [
        dim(),
        panel([
            node("Title", [rt((0.5, 1), pivot=(0.5, 1), size=(840, 140), pos=(0, -40)),
                           text("CAMPAIGN DONE!", 96, YELLOW, outline=8)]),
            node("Levels", [rt((0.5, 1), pivot=(0.5, 1), size=(800, 100), pos=(0, -190)),
                            text("ALL 30 LEVELS WON", 60)]),
            row("Coins", "COINS", -330),
            row("Skins", "SKINS", -460),
            row("Time", "TIME PLAYED", -590),
            node("Text", [rt((0.5, 1), pivot=(0.5, 1), size=(800, 90), pos=(0, -730)),
                          text("THE ROADS GO ON AT RANDOM", 48)]),
            button("ContinueButton", "GreenButton", "PLAY ON",
                   rt((0.5, 0), pivot=(0.5, 0), size=(560, 170), pos=(0, 60)), 90),
        ], size=(900, 1100)),
    ], active=False)


def pause_screen(settings=True):
    def b(name, sprite, caption, y):
        return button(name, sprite, caption, rt((0.5, 1), pivot=(0.5, 1), size=(560, 160), pos=(0, y)), 80)
    return node("Pause", [full()], [
        dim(),
        panel([
            node("Title", [rt((0.5, 1), pivot=(0.5, 1), size=(840, 130), pos=(0, -30)), text("PAUSED", 90, YELLOW)]),
            b("ResumeButton", "GreenButton", "RESUME", -190),
            b("RestartButton", "BlueButton", "RESTART", -380),
            b("QuitButton", "OrangeButton", "QUIT", -570),
        ] + ([b("SettingsButton", "BlueButton", "SETTINGS", -760)] if settings else []),
            # Grown downwards only: RESUME, RESTART and QUIT stay where hands know them.
            size=(800, 990) if settings else (800, 800), pos=(0, -95) if settings else (0, 0)),
    ], active=False)


def settings_screen():
    """The settings popup: volumes, language, fullscreen, reduced motion, larger text, credits."""
    top = "Settings/Panel/"

    def caption(value):
        return node("Caption", [rt((0, 0), (0.3, 1)), text(value, 48, WHITE, "MiddleLeft")])

    def volume(name, value, music, y):
        p = top + name + "/"
        return node(name, [rt((0.5, 1), pivot=(0.5, 1), size=(840, 110), pos=(0, y)),
                           {"type": "VolumeSetting", "_music": music, "_slider": p + "Bar",
                            "_value_t": p + "Value", "_down_btn": p + "DownButton",
                            "_up_btn": p + "UpButton"}], [
            caption(value),
            button("DownButton", "BlueButton", "-", rt((0.3, 0.5), pivot=(0, 0.5), size=(100, 100)), 70),
            node("Bar", [rt((0.3, 0.5), pivot=(0, 0.5), size=(250, 44), pos=(115, 0)),
                         image(color=[0.1, 0.12, 0.2, 0.85], raycast=True),
                         {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 100,
                          "fillRect": p + "Bar/Fill", "interactable": True}], [
                node("Fill", [rt((0, 0), (1, 1)), image(color=[0.35, 0.85, 0.4, 1])]),
            ]),
            button("UpButton", "BlueButton", "+", rt((0.3, 0.5), pivot=(0, 0.5), size=(100, 100), pos=(380, 0)), 70),
            node("Value", [rt((1, 0.5), pivot=(1, 0.5), size=(100, 100)), text("100", 48, YELLOW, "MiddleRight")]),
        ])

    def switch(name, key, on, off, y):
        row = button(name, "BlueButton", off, rt((0.5, 1), pivot=(0.5, 1), size=(760, 120), pos=(0, y)), 52)
        row["components"].append({"type": "SettingSwitch", "_key": key, "_button": top + name,
                                  "_label": top + name + "/Label", "_onKey": key_of(on),
                                  "_offKey": key_of(off)})
        return row

    lang = top + "Language/"
    language = node("Language", [rt((0.5, 1), pivot=(0.5, 1), size=(840, 110), pos=(0, -460)),
                                 {"type": "LanguageChoice", "_prev_btn": lang + "PrevButton",
                                  "_next_btn": lang + "NextButton", "_label": lang + "Value"}], [
        caption("LANGUAGE"),
        button("PrevButton", "BlueButton", "<", rt((0.3, 0.5), pivot=(0, 0.5), size=(100, 100)), 70),
        node("Value", [rt((0.3, 0), (1, 1), size=(-230, 0), pos=(0, 0)), text("SYSTEM", 52)]),
        button("NextButton", "BlueButton", ">", rt((1, 0.5), pivot=(1, 0.5), size=(100, 100)), 70),
    ])
    return node("Settings", [full()], [
        dim(),
        panel([
            node("Title", [rt((0.5, 1), pivot=(0.5, 1), size=(840, 130), pos=(0, -30)), text("SETTINGS", 90, YELLOW)]),
            volume("SoundVolume", "SOUND", False, -190),
            volume("MusicVolume", "MUSIC", True, -320),
            language,
            switch("FullscreenSwitch", "Fullscreen", "FULLSCREEN: ON", "FULLSCREEN: OFF", -600),
            switch("MotionSwitch", "ReducedMotion", "REDUCED MOTION: ON", "REDUCED MOTION: OFF", -740),
            switch("LargeTextSwitch", "LargeText", "LARGER TEXT: ON", "LARGER TEXT: OFF", -880),
            button("CreditsButton", "BlueButton", "CREDITS",
                   rt((0.5, 1), pivot=(0.5, 1), size=(760, 120), pos=(0, -1020)), 52),
            button("CloseButton", "GreenButton", "CLOSE",
                   rt((0.5, 0), pivot=(0.5, 0), size=(480, 150), pos=(0, 40)), 80),
        ], size=(920, 1390)),
    ], active=False)


def credits_screen():
    """The licences, in a strip that scrolls: the game's, the libraries', the fonts'."""
    return node("Credits", [full()], [
        dim(),
        panel([
            node("Title", [rt((0.5, 1), pivot=(0.5, 1), size=(840, 120), pos=(0, -25)), text("CREDITS", 84, YELLOW)]),
            node("View", [rt((0, 0), (1, 1), size=(-70, -350), pos=(0, 45)), image(color=[0, 0, 0, 0.35], raycast=True),
                          {"type": "Mask"},
                          {"type": "ScrollView", "content": "Credits/Panel/View/Content", "horizontal": False,
                           "vertical": True}], [
                # As tall as its text: the settings size it when the credits open.
                node("Content", [rt((0, 1), (1, 1), pivot=(0.5, 1), size=(-30, 0))], [
                    node("Text", [full(), {"type": "TextLabel", "text": "", "fontSize": 26, "color": WHITE,
                                           "alignment": "UpperLeft", "wrap": True, "fit": False}]),
                ]),
            ]),
            button("CloseButton", "GreenButton", "CLOSE",
                   rt((0.5, 0), pivot=(0.5, 0), size=(480, 150), pos=(0, 30)), 80),
        ], size=(980, 1760)),
    ], active=False)


def coin_flight(count=10):
    coins = [node("Coin%d" % i, [rt((0, 0), size=(72, 72)), image("Coin")], active=False) for i in range(count)]
    return node("CoinFlight", [full(), {"type": "MoveCoin", "_coins": ["CoinFlight/Coin%d" % i for i in range(count)],
                                        "_moneyField": "Progress/Coins/Icon", "_lifeTimeFrom": 0.25,
                                        "_lifeTimeTo": 0.5, "_lifeTimeWait": 0.15, "_waitTimeCreate": 0.04,
                                        "_minRandom": 40, "_maxRandom": 130}], coins)


def screens():
    return {"type": "NodeTemplate", "node": node("Canvas", [
        {"type": "Canvas", "sortingOrder": 10},
        {"type": "UIController", "_main": "Main", "_progress": "Progress", "_win": "Win", "_lose": "Lose"},
        {"type": "UIPause", "_popup": "Pause", "_resume_btn": "Pause/Panel/ResumeButton",
         "_restart_btn": "Pause/Panel/RestartButton", "_quit_btn": "Pause/Panel/QuitButton",
         "_open_btn": "Progress/PauseButton"},
        {"type": "UIFinale", "_popup": "Finale", "_continue_btn": "Finale/Panel/ContinueButton",
         "_levels_t": "Finale/Panel/Levels", "_coins_t": "Finale/Panel/Coins/Value",
         "_skins_t": "Finale/Panel/Skins/Value", "_time_t": "Finale/Panel/Time/Value"},
        {"type": "UISettings", "_popup": "Settings", "_open_btn": "Main/SettingsButton",
         "_pauseOpen_btn": "Pause/Panel/SettingsButton", "_close_btn": "Settings/Panel/CloseButton",
         "_credits_btn": "Settings/Panel/CreditsButton", "_credits": "Credits",
         "_creditsClose_btn": "Credits/Panel/CloseButton", "_credits_t": "Credits/Panel/View/Content/Text",
         "_creditsContent": "Credits/Panel/View/Content"},
        {"type": "PlayClock"},
    ], [main_screen(), progress_screen(), coin_flight(), win_screen(), lose_screen(), finale_screen(),
        pause_screen(), settings_screen(), credits_screen()])}


def workshop_screens():
    """The workshop's own: the end-of-run popup and the pause popup (Escape)."""
    end = node("End", [full()], [
        dim(),
        panel([
            node("Title", [rt((0.5, 1), pivot=(0.5, 1), size=(840, 150), pos=(0, -40)), text("FINISHED!", 100, YELLOW)]),
            button("AgainButton", "GreenButton", "AGAIN",
                   rt((0.5, 0), pivot=(0.5, 0), size=(640, 160), pos=(0, 250)), 80),
            button("BackButton", "OrangeButton", "BACK TO THE GAME",
                   rt((0.5, 0), pivot=(0.5, 0), size=(640, 160), pos=(0, 60)), 60),
        ], size=(900, 760)),
    ], active=False)
    return {"type": "NodeTemplate", "node": node("Screens", [
        {"type": "Canvas", "sortingOrder": 10},
        {"type": "UIWorkshopEnd", "_popup": "End", "_title": "End/Panel/Title",
         "_againBtn": "End/Panel/AgainButton", "_backBtn": "End/Panel/BackButton"},
        {"type": "UIPause", "_popup": "Pause", "_resume_btn": "Pause/Panel/ResumeButton",
         "_restart_btn": "Pause/Panel/RestartButton", "_quit_btn": "Pause/Panel/QuitButton"},
    ], [end, pause_screen(settings=False)])}


def tutorial():
    return {"type": "NodeTemplate", "node": node("Tutorial", [
        {"type": "Canvas", "sortingOrder": 20},
        {"type": "Tutor", "_finger": "Finger", "_speed": 0.6, "_wait": 0.5, "_text": "Hint",
         "_animator": "Finger", "to": "Finger", "from": "Finger",
         "_buttonPath": "Player/Canvas/Construct/DoneButton/Label"},
    ], [
        # Both stand from the top, as START does, so the finger stays on it at any window shape.
        node("Hint", [rt((0.5, 1), pivot=(0.5, 1), size=(960, 260), pos=(0, -670)),
                      text("PRESS START, THEN DRAG PARTS ONTO YOUR CAR", 60, WHITE, outline=8) | {"wrap": True}]),
        node("Finger", [rt((0.5, 1), pivot=(0.36, 1), size=(140, 180), pos=(0, -1110)), image("Finger"),
                        {"type": "AnimationStateMachine", "_controller": "Animations/Tap"}]),
    ])}


def controllers():
    pop = {"length": 0.3, "curves": [{"path": "Panel", "property": "scale",
                                      "all": {"keys": [[0, 0.6], [0.2, 1.06], [0.3, 1]]}}]}
    main = {"type": "AnimatorController",
            "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle"},
                       {"name": "Shown", "clip": {"length": 0.25, "curves": [
                           {"path": "StartButton", "property": "scale", "all": {"keys": [[0, 0.8], [0.25, 1]]}},
                           {"path": "Title", "property": "scale", "all": {"keys": [[0, 1], [0.25, 1]]}},
                           {"path": "Info", "property": "scale", "all": {"keys": [[0, 1], [0.25, 1]]}},
                           {"path": "SoundToggle", "property": "scale", "all": {"keys": [[0, 0.8], [0.25, 1]]}},
                           {"path": "MusicToggle", "property": "scale", "all": {"keys": [[0, 0.8], [0.25, 1]]}},
                           {"path": "SkinChoice", "property": "scale", "all": {"keys": [[0, 0.8], [0.25, 1]]}},
                           {"path": "SettingsButton", "property": "scale", "all": {"keys": [[0, 0.8], [0.25, 1]]}},
                           {"path": "Campaign", "property": "scale", "all": {"keys": [[0, 1], [0.25, 1]]}}]}},
                       {"name": "Hidden", "clip": {"length": 0.25, "curves": [
                           {"path": "StartButton", "property": "scale", "all": {"keys": [[0, 1], [0.25, 0]]}},
                           {"path": "Title", "property": "scale", "all": {"keys": [[0, 1], [0.25, 0]]}},
                           {"path": "Info", "property": "scale", "all": {"keys": [[0, 1], [0.25, 0]]}},
                           # The switches belong to the main screen: they go with it, not over the HUD.
                           {"path": "SoundToggle", "property": "scale", "all": {"keys": [[0, 1], [0.25, 0]]}},
                           {"path": "MusicToggle", "property": "scale", "all": {"keys": [[0, 1], [0.25, 0]]}},
                           {"path": "SkinChoice", "property": "scale", "all": {"keys": [[0, 1], [0.25, 0]]}},
                           {"path": "SettingsButton", "property": "scale", "all": {"keys": [[0, 1], [0.25, 0]]}},
                           {"path": "Campaign", "property": "scale", "all": {"keys": [[0, 1], [0.25, 0]]}}]}}],
            "transitions": [{"from": "*", "to": "Shown", "conditions": [{"parameter": "Show"}]},
                            {"from": "*", "to": "Hidden", "conditions": [{"parameter": "Hide"}]}]}
    popup = {"type": "AnimatorController", "states": [{"name": "Pop", "clip": pop}]}
    tap = {"type": "AnimatorController", "states": [{"name": "Tap", "clip": {"length": 0.5, "loop": True, "curves": [
        {"path": "", "property": "scale", "all": {"keys": [[0, 1], [0.25, 0.82], [0.5, 1]]}}]}}]}
    return {"MainScreen": main, "Popup": popup, "Tap": tap}


# ---- sound: which sound each screen plays, and the sound and music switches ------------------

TAP = "Sounds/Tap"
# Node path in the canvas -> {component type: fields}; a type the node lacks is added to it.
SCREEN_SOUNDS = {
    "Main": {"UIMain": {"_music": "Main"},
             "AudioSource": {"sound": "Sounds/MenuMusic", "volume": 0.6, "loop": True, "music": True}},
    "Progress": {"AudioSource": {"sound": "Sounds/RunMusic", "volume": 0.5, "loop": True, "music": True,
                                 "playOnEnable": True}},
    "CoinFlight": {"MoveCoin": {"_arriveSound": "Sounds/Coin", "_arrivePitchStep": 0.06}},
    "Win": {"UIWin": {"_fillSound": "Sounds/WinFill"}},
    "Win/ScorePopup/Panel/Rows/RowTemplate": {"DetailScore": {"_popSound": "Sounds/ScoreRow"}},
    "Lose": {"UILose": {"_showSound": "Sounds/Lose"}},
}


def sound_toggle(name, music, pos, anchor=(0.5, 1)):
    path_on, path_off = ("MUSIC ON", "MUSIC OFF") if music else ("SOUND ON", "SOUND OFF")
    return name, node(name, [rt(anchor, pivot=(0.5, 1), size=(340, 110), pos=pos),
                             image("BlueButton", raycast=True), {"type": "Button"},
                             {"type": "SoundToggle", "_music": music, "_onKey": key_of(path_on),
                              "_offKey": key_of(path_off)}], [label(path_on, 52)])


# Parent path -> the two switches placed under it (below START; below the pause panel, which
# is centred: the switches hang from the middle too, or on a tall phone they met QUIT).
SOUND_TOGGLES = {
    "Main": [sound_toggle("SoundToggle", False, (-185, -1220)), sound_toggle("MusicToggle", True, (185, -1220))],
    # The panel grew downwards for SETTINGS: the switches hang 180 lower than before.
    "Pause": [sound_toggle("SoundToggle", False, (-185, -620), (0.5, 0.5)),
              sound_toggle("MusicToggle", True, (185, -620), (0.5, 0.5))],
}


def find(tree, path):
    n = tree
    for step in path.split("/") if path else []:
        n = next(c for c in n.get("children", []) if c["name"] == step)
    return n


def with_sounds(canvas):
    root = canvas["node"]
    for path, components in SCREEN_SOUNDS.items():
        n = find(root, path)
        for kind, fields in components.items():
            c = next((c for c in n.setdefault("components", []) if c.get("type") == kind), None)
            if c is None:
                c = {"type": kind}
                n["components"].append(c)
            c.update(fields)
    for parent, toggles in SOUND_TOGGLES.items():
        n = find(root, parent)
        for name, toggle in toggles:
            prefix = parent + "/" + name
            sound = next(c for c in toggle["components"] if c["type"] == "SoundToggle")
            sound.update({"_button": prefix, "_label": prefix + "/Label"})
            n.setdefault("children", []).append(toggle)

    def taps(n):
        for c in n.get("components", []):
            if c.get("type") == "Button":
                c.setdefault("clickSound", TAP)
        for child in n.get("children", []):
            taps(child)
    taps(root)
    return canvas


def write(path, data):
    with open(path, "w") as f:
        json.dump(add_keys(data), f, indent=1)
        f.write("\n")


def main():
    write(os.path.join("content", "Templates", "Screens.json"), with_sounds(screens()))
    write(os.path.join("content", "Templates", "Tutorial.json"), tutorial())
    write(os.path.join("content", "Templates", "WorkshopScreens.json"), workshop_screens())
    for name, body in controllers().items():
        write(os.path.join("content", "Animations", name + ".json"), body)


if __name__ == "__main__":
    main()
