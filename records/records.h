// The record layer: record layouts and fixed-point fields, console records
// with their carriage-control character, prompt records, report records
// ended by CR LF, the free-format read, the line read and the report file.
// It is the only place where the dialogue touches the console and files.
#pragma once

#include "records/console.h"
#include "records/errors.h"
#include "records/fields.h"
#include "records/report.h"
