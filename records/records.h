// The record layer: record layouts and fixed-point fields, console records
// with their carriage-control character, prompt records, report records
// ended by CR LF, the free-format read, the line read, the report file and
// the way out. It is the only place where the program touches the console,
// files and signals.
#pragma once

#include "records/console.h"
#include "records/errors.h"
#include "records/fields.h"
#include "records/listread.h"
#include "records/report.h"
#include "records/wayout.h"
