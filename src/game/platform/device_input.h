#pragma once
// The player's devices as the flight reads them: installs the reader that takes the player's
// input from the engine's input layer (named axes and buttons, the accelerometer or its
// stand-in), by the names of the game's bindings.
void InstallDeviceInput();
