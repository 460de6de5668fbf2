/*
 * Builds, searches and saves the index of the options search. Index lines carry a caption and a
 * page code; the search returns them, and the save turns them into memo lines. StatoMemoCerca
 * lasts for the run and keeps the save from being repeated.
 */
#include "admin/settings_search.h"

#include "admin/system_settings_window.h"
#include "foundation/files/paths.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "platform/file_io.h"

namespace qo {

namespace {

// The memo file's state for the run: 0 not yet settled, 1 to be rewritten, 2 done.
int StatoMemoCerca = 0;

}  // namespace

QString RigaIndiceCerca(const QString& testo, int codice) {
  return FormattaCampo(PulisciTesto(testo) + QStringLiteral("  ")) + QStringLiteral("  ") +
         QString::number(codice);
}

// In "Video  |  12" the bar is at index 7, and the trimmed rest gives 12.
int CodiceRigaIndiceCerca(const QString& riga) {
  const qsizetype barra = riga.indexOf(QLatin1Char('|'));
  return barra < 0 ? 0 : ConvertiIntero(riga.mid(barra + 1).trimmed());
}

// Both lists grow together, so entry i of trovate belongs to line i of interne.
bool CercaNellIndice(const QStringList& indice, const QString& frase, QStringList& trovate,
                     QStringList& interne) {
  const QString cercata = PulisciMaiuscolo(frase);
  if (cercata.isEmpty()) return false;
  trovate.clear();
  interne.clear();
  for (const QString& riga : indice) {
    // The whole line is compared, so digits of the page code match too.
    if (!riga.toUpper().contains(cercata)) continue;
    trovate << PrimoCampo(riga).trimmed();
    interne << riga;
  }
  return true;
}

QString RigaMemoCerca(const QString& riga) {
  const QString separatore = QStringLiteral("   |   ");
  return PrimoCampo(riga).trimmed() + separatore +
         NomePercorsoPagina(CodiceRigaIndiceCerca(riga)) + separatore + QLatin1Char('1');
}

bool SalvaIndiceCerca(const std::function<QStringList()>& indicePieno) {
  const QString percorso = PercorsoMemoCercaSys(3);
  // Settled once; rewritten only when it exists and is older than the program.
  if (ControllaDataFileSuPgm(percorso, StatoMemoCerca)) return true;
  QStringList righe;
  for (const QString& riga : indicePieno()) righe << RigaMemoCerca(riga);
  if (!platform::SalvaRigheTesto(percorso, righe)) return false;
  // Set only after a successful write, so a failed one is not recorded as done.
  StatoMemoCerca = 2;
  return true;
}

void AzzeraStatoCercaOpzioni() {
  StatoMemoCerca = 0;
}

}  // namespace qo
