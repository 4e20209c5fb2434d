#pragma once

// "AccountLoader": the loading screen a person's run starts on. It signs in, waits for the saved data and
// goes on to the title.
void RegisterAccountLoaderScene();
