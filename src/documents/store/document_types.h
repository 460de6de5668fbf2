#pragma once

// The facts of the document types live with the types (documents/types/document_types.h); the
// store's readers reach them through this header until their includes name that one.
#include "documents/types/document_types.h"
