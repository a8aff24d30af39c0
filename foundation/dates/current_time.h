// The device clock as date values.
#pragma once

// Local date and time now.
double CurrentDateTime();
// UTC date and time now.
double CurrentUtcDateTime();
// Today's local date at midnight.
double CurrentDate();
