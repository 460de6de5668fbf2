#include "platform/placeholder.h"

#include <QDebug>

namespace qo::platform {

void SegnalaNonCostruito(const char* nome, const char* file, int riga) {
  qDebug().noquote() << "Non ancora costruito:" << nome << "(" << file << ":" << riga << ")";
}

}  // namespace qo::platform
