/*
 * Holds the font, search-hit and clipboard state that grids share. The font helpers follow the
 * size increment setting, and the clipboard helpers turn pasted text into rows and fields.
 */
#include "registry/tables/grid_settings.h"

#include "foundation/settings/system_settings.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>

namespace qo {

int CarattereBaseTabelle = 8;
QString NomeCarattereTabelle = QStringLiteral("Arial");
int RigaTrovata = -1;
int ColonnaTrovata = -1;

int DimensioneFontGriglia() {
  // The same 1..19 test stands in NomeFontGriglia, so size and name change together: base 8 with
  // increment 3 gives 11, with 0 or 20 it stays 8.
  if (AumentoCarattereTabelle >= 1 && AumentoCarattereTabelle <= 19)
    return CarattereBaseTabelle + AumentoCarattereTabelle;
  return CarattereBaseTabelle;
}

QString NomeFontGriglia(const QString& nome) {
  if (AumentoCarattereTabelle >= 1 && AumentoCarattereTabelle <= 19) return NomeCarattereTabelle;
  return nome;
}

bool AltezzaRigheImpostata() {
  return AltezzaRigheTabelle >= 15 && AltezzaRigheTabelle <= 50;
}

QStringList RigheAppunti() {
  const QString testo = QApplication::clipboard()->text();
  if (testo.isEmpty()) return {};
  // "\r\n" comes first in the pattern, or such a line end would split twice and leave an empty
  // line between rows.
  QStringList righe = testo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  if (righe.last().isEmpty()) righe.removeLast();
  return righe;
}

int ContaCampiAppunti() {
  const QStringList righe = RigheAppunti();
  if (righe.isEmpty()) return 0;
  const int campi = int(righe.first().count(QLatin1Char('\t'))) + 1;
  return campi > 99999 ? 0 : campi;
}

void AzzeraCellaTrovata() {
  RigaTrovata = -1;
  ColonnaTrovata = -1;
}

void AzzeraStatoGriglieTabelle() {
  CarattereBaseTabelle = 8;
  NomeCarattereTabelle = QStringLiteral("Arial");
  AzzeraCellaTrovata();
}

}  // namespace qo
