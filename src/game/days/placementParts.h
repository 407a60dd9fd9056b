// The five item placement sets, one row per part: the set, the part (the day start's field and the
// house's object of that name) and when the day start switches it on: always (Base), when nobody
// carries the security key (SecKey), in Hard (Hard) or in Extreme (Extreme). The day start, the
// house generator (tools/housegen/tables.py) and the tests all read these rows; keep one a line.
#pragma once

#define PLACEMENT_PARTS(PART, X)     \
    PART(X, 1, OP1, Base)            \
    PART(X, 1, OP1_1, Base)          \
    PART(X, 1, OP1_2, Base)          \
    PART(X, 1, OP1_3, Base)          \
    PART(X, 1, OP1_4, Base)          \
    PART(X, 1, OP1_5, Base)          \
    PART(X, 1, OP1_SecKey, SecKey)   \
    PART(X, 1, OP1_Hard, Hard)       \
    PART(X, 1, OP1_Extreme, Extreme) \
    PART(X, 2, OP2, Base)            \
    PART(X, 2, OP2_1, Base)          \
    PART(X, 2, OP2_SecKey, SecKey)   \
    PART(X, 2, OP2_Hard, Hard)       \
    PART(X, 2, OP2_Extreme, Extreme) \
    PART(X, 3, OP3, Base)            \
    PART(X, 3, OP3_1, Base)          \
    PART(X, 3, OP3_2, Base)          \
    PART(X, 3, OP3_3, Base)          \
    PART(X, 3, OP3_SecKey, SecKey)   \
    PART(X, 3, OP3_Hard, Hard)       \
    PART(X, 3, OP3_Extreme, Extreme) \
    PART(X, 4, OP4, Base)            \
    PART(X, 4, OP4_1, Base)          \
    PART(X, 4, OP4_2, Base)          \
    PART(X, 4, OP4_SecKey, SecKey)   \
    PART(X, 4, OP4_Hard, Hard)       \
    PART(X, 4, OP4_Extreme, Extreme) \
    PART(X, 5, OP5, Base)            \
    PART(X, 5, OP5_1, Base)          \
    PART(X, 5, OP5_2, Base)          \
    PART(X, 5, OP5_SecKey, SecKey)   \
    PART(X, 5, OP5_Hard, Hard)       \
    PART(X, 5, OP5_Extreme, Extreme)

// A row as a field of the day start's list.
#define PLACEMENT_PART_FIELD(X, set, part, kind) X(Ref<GameObject>, part, )
