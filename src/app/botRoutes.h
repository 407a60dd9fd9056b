// The bot's routes, one row each: the name given to `--bot`, and what ends the route well.
//   gather: every item the day's placement set lays out is taken into the hand once (the hand
//           drops the one it held where the player stands); an item kept behind a lock or a
//           machine (a target of an item use) is named and left, since reaching it is a route's
//           work.
// Each row is one route: the command line, the bot and the proof test read this list.
#pragma once

#define BOT_ROUTES(ROUTE) ROUTE(gather)
