// The record layer: record layouts and fixed-point fields, console records
// with their carriage-control character, prompt records, report records
// ended by CR LF, the free-format read, the line read and the report file.
// It is the only place where the dialogue touches the console and files.
#pragma once

#include "dialogue/console.h"
#include "dialogue/errors.h"
#include "dialogue/fields.h"
#include "dialogue/report.h"
