"""Gives each generated label whose text is one of the English string table's texts that
text's key, so the game shows it in the player's language. Labels are written in English
(text("START", ...)); content/Strings/en.json is the one place that names their keys."""
import json
import os

_TABLE = os.path.join("content", "Strings", "en.json")


def english_keys():
    with open(_TABLE, encoding="utf-8") as f:
        strings = json.load(f)["strings"]
    keys = {}
    for key, text in strings.items():
        if not isinstance(text, str):
            continue
        if text in keys:
            raise SystemExit(f"{_TABLE}: strings.{key}: the same text as strings.{keys[text]}")
        keys[text] = key
    return keys


def key_of(text):
    """The key of an English text; None when the table has no such text."""
    return english_keys().get(text)


def add_keys(tree):
    keys = english_keys()

    def walk(n):
        if isinstance(n, dict):
            if n.get("type") == "TextLabel" and n.get("text") in keys:
                n["key"] = keys[n["text"]]
            for v in n.values():
                walk(v)
        elif isinstance(n, list):
            for v in n:
                walk(v)
    walk(tree)
    return tree
