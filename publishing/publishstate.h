#pragma once

// What the status line says about publishing; only the window gives it colours.
enum class PublishState {
    Neutral,
    Busy,    // connecting
    Good,    // logged in, connection restored
    Problem, // connection lost, login refused
};
