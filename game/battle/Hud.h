// The battle HUD: soldier buttons with their hotkeys, the level-up button,
// the build spots, the camera and pause keys, the corner buttons, the wave
// bar and the texts drawn over the battle.
#ifndef VEXMIRE_HUD_H
#define VEXMIRE_HUD_H

class SoldierButton;

// The five handlers, in this order, at the start of every battle frame.
void RunHudHandlers();
void HandleSoldierButtons();
void HandleLevelUpButton();
void HandleTowerNodeSelection();
void HandleBattleKeys();
void HandlePauseAndSpeedButtons();

// Starts a soldier button's cooldown of the given seconds.
void StartCooldown(SoldierButton* button, double seconds);

// HUD creation at level load (and the wave bar again at some levels' Init).
void CreateSoldierButtons(int levelNumber);
void CreateWaveBar(int waveCount);

// Money, level-up price and both bases' hit points, over the World.
void DrawBattleTexts();

#endif
