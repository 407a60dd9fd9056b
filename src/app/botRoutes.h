// The bot's routes, one row each: the name given to `--bot`, the object under which the route's
// locks and machines lie (empty: none), and the scene that ends the route (empty: the route ends
// in the house).
//   gather: every item the day's placement set lays out is taken into the hand once (the hand
//           drops the one it held where the player stands); an item kept behind a lock or a
//           machine (a target of an item use) is named and left.
//   door:   every lock of the front door is worked with the item the hand's use table names for
//           it (fetched first, from behind the safe or locker that keeps it if need be), then the
//           handle is pressed; the closing film ends it.
// The command line, the bot and the proof test read this list.
#pragma once

#define BOT_ROUTES(ROUTE) \
    ROUTE(gather, "", "") \
    ROUTE(door, "MainDoorArea", "EndScene")
