/*
 * Keeps the names of the categories, grouped in seven kinds, in memory and in one text file, and
 * turns category numbers into texts and back. Kinds 0 to 2 belong to customers and suppliers, 3 to
 * 6 to articles. CaricaCategorie fills the tables and notes whether the file was damaged; while
 * that mark stands, SalvaCategorie refuses to write. After a successful save, the archive fields
 * bound to the kind given take its label as their name and their lookup tables are written again.
 */
#include "registry/windows/categories.h"

#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_structure.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_files.h"

namespace qo {

// The second index is the category number itself, from 1 to MaxCategorie; slot 0 stays empty.
std::array<std::array<QString, MaxCategorie + 1>, NumTipiCategoria> TabellaCategorie;
std::array<QString, NumTipiCategoria> EtichetteCategorie;
int ContatoreCategorie = 0;
// Set by CaricaCategorie when the file is damaged or cut short; it blocks saving until a later
// load or a reset clears it.
bool CategorieDanneggiate = false;
QString ProblemaCategorie;

namespace {

const char* const EtichettePredefinite[NumTipiCategoria] = {
    "Categoria A", "Categoria B", "Categoria C",      "Categoria A",
    "Categoria B", "Categoria C", "Cat. Merceologica"};
// Catalogue numbers of the bound fields: customers (or articles) and suppliers.
constexpr int CampiPrincipali[NumTipiCategoria] = {22, 23, 24, 17, 18, 19, 16};
// A 0 means the kind has no supplier field, as for the article kinds; AggiornaCampo ignores it.
constexpr int CampiFornitori[NumTipiCategoria] = {38, 39, 40, 0, 0, 0, 0};

bool TipoValido(int tipo) {
  return tipo >= 0 && tipo < NumTipiCategoria;
}

const QString& Memorizzato(int tipo, int n) {
  // Out-of-range requests get this lasting empty string, so the reference returned is valid for
  // wrong numbers too.
  static const QString vuoto;
  if (!TipoValido(tipo) || n < 1 || n > MaxCategorie) return vuoto;
  return TabellaCategorie[std::size_t(tipo)][std::size_t(n)];
}

QString PercorsoCategorie() {
  return CartellaArchivi() + QLatin1Char('/') + FileCategorie;
}

void SvuotaCategorie() {
  for (auto& tipo : TabellaCategorie)
    for (QString& nome : tipo) nome.clear();
  for (QString& e : EtichetteCategorie) e.clear();
}

int UltimaCategoria(int tipo) {
  // Searches from the top, so gaps are allowed: with names at 1 and 3 the result is 3.
  for (int n = MaxCategorie; n >= 1; --n)
    if (TestoNonVuoto(Memorizzato(tipo, n))) return n;
  return 0;
}

// Renames the field bound to the kind after the label and writes the kind's table under the
// field's table name.
void AggiornaCampo(RecArchivio* archivio, int numero, int tipo, const QString& etichetta) {
  if (!archivio || numero <= 0) return;
  const int posizione = NumCampoAttivo(archivio, numero);
  // A field that isn't among the archive's positions 1 to Arita is left alone, without a message.
  if (posizione < 1 || posizione > archivio->Arita) return;
  const QString tabella = archivio->DatiCampi[std::size_t(posizione)].NFTAB.trimmed();
  // The structure is saved only when the name really differs, so repeated saves of the categories
  // don't rewrite it.
  if (archivio->DatiCampi[std::size_t(posizione)].NomeCampo != etichetta) {
    RinominaCampo(archivio, posizione, etichetta);
    SalvaStrutturaArchivio(archivio, false, false);
  }
  if (tabella.isEmpty()) return;
  if (!ScriviFileTestoRegistro(PercorsoTabella(tabella), RigheTabellaCategorie(tipo),
                               QStringLiteral("AggiornaCampiCategoria >>> ")))
    MostraErrore(QStringLiteral("Impossibile scrivere la tabella ") + PercorsoTabella(tabella));
}

}  // namespace

void AzzeraStatoCategorieAzienda() {
  // The load counter is kept here; only AzzeraStatoCategorie sets it back to 0.
  SvuotaCategorie();
  CategorieDanneggiate = false;
  ProblemaCategorie.clear();
}

void AzzeraStatoCategorie() {
  AzzeraStatoCategorieAzienda();
  ContatoreCategorie = 0;
}

// --- Reading and formatting.

QString NomeCategoria(int tipo, int n, int modo) {
  QString r;
  const QString& nome = Memorizzato(tipo, n);
  // For category 5 named "Legno", mode 2 gives "5-Legno", or just "5" when it has no name; mode 3
  // gives the name as stored.
  switch (modo) {
    case 1:
      r = TogliParentesiQuadre(nome).trimmed();
      break;
    case 2: {
      // A number outside the categories has no number-and-name text: only the rule below
      // may still write its number (never for 0, no category).
      if (n < 1 || n > MaxCategorie) break;
      const QString senza = TogliParentesiQuadre(nome).trimmed();
      r = senza.isEmpty() ? QString::number(n) : QString::number(n) + QLatin1Char('-') + senza;
      break;
    }
    case 3:
      r = nome;
      break;
    default:
      break;
  }
  // Last resort for every mode, unknown ones included: a blank result becomes the number, even one
  // outside the range, while 0 stays empty.
  if (TestoVuoto(r) && n != 0) r = QString::number(n);
  return r;
}

QString CategoriaNumNome(int tipo, int n) {
  return NomeCategoria(tipo, n, 2);
}

QString CategoriaNumNomeDaTesto(int tipo, const QString& testo) {
  // "12-Legno" is read as 12, so a text made by CategoriaNumNome leads back to its category; a
  // text without leading digits gives 0 and so an empty result.
  return NomeCategoria(tipo, NumeroIniziale(testo), 2);
}

QString CategoriaConNumero(int tipo, int n, int modo) {
  // Unlike NomeCategoria, a number outside the range gives an empty text here, not the number.
  if (n < 1 || n > MaxCategorie) return QString();
  const QString& nome = Memorizzato(tipo, n);
  switch (modo) {
    case 0:
      return (InteroDueCifre(n) + QLatin1Char(' ') + nome).trimmed();
    case 1:
      // Category 5 gives "5 Legno", and the trim leaves just "5" when it has no name. Mode 2 has
      // no number to fall back on and can come out empty.
      return (QString::number(n) + QLatin1Char(' ') + nome).trimmed();
    case 2:
      return nome.trimmed();
    default:
      return QString();
  }
}

QString CategoriaConNumeroODefault(int tipo, int n, int modo, const QString& predefinito) {
  const QString testo = CategoriaConNumero(tipo, n, modo);
  return testo.isEmpty() ? predefinito : testo;
}

QString NomeTipoCategoria(int tipo) {
  if (!TipoValido(tipo)) return QString();
  const QString& etichetta = EtichetteCategorie[std::size_t(tipo)];
  return TestoNonVuoto(etichetta) ? etichetta : QString::fromUtf8(EtichettePredefinite[tipo]);
}

bool EsistonoCategorie(int tipo) {
  for (int n = 1; n <= MaxCategorie; ++n)
    if (!Memorizzato(tipo, n).isEmpty()) return true;
  return false;
}

int CampoCategoria(int tipo, bool fornitori) {
  if (!TipoValido(tipo)) return 0;
  return fornitori ? CampiFornitori[tipo] : CampiPrincipali[tipo];
}

int TipoCategoriaCampo(const RecArchivio* archivio, int posizione, bool piuUno) {
  int tipo = -1;
  if (archivio && posizione >= 1) {
    // These bounds make the loop below run zero times for archives that are neither articles,
    // customers nor suppliers, so the answer is -1.
    int primo = 0, ultimo = -1;
    bool fornitori = false;
    if (archivio->TipoArc7 == AArticoli78 || archivio->DAT.TipoArchArticoliOk) {
      primo = 3;
      ultimo = 6;
    } else if (archivio->TipoArc7 == AClienti7 || archivio->TipoArc7 == AFornitori7) {
      primo = 0;
      ultimo = 2;
      fornitori = archivio->TipoArc7 == AFornitori7;
    }
    for (int k = primo; k <= ultimo && tipo < 0; ++k)
      if (NumCampoAttivo(archivio, CampoCategoria(k, fornitori)) == posizione) tipo = k;
  }
  // With piuUno the kinds count from 1, so kind 0 becomes 1; "not found" stays -1 in both forms.
  return piuUno && tipo >= 0 ? tipo + 1 : tipo;
}

QString CifreIniziali(const QString& testo) {
  const QString t = PulisciTesto(testo);
  qsizetype i = 0;
  while (i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9')) ++i;
  return t.left(i);
}

int NumeroIniziale(const QString& testo) {
  bool errore = false;
  return NumeroInizialeErr(testo, errore);
}

int NumeroInizialeErr(const QString& testo, bool& errore) {
  const QString cifre = CifreIniziali(testo);
  // Without leading digits the result is 0 and errore is left as the caller set it.
  if (cifre.isEmpty()) return 0;
  return ConvertiInteroFlag(cifre, errore);
}

// --- The file.

QStringList RigheFileCategorie() {
  QStringList righe;
  for (int k = 0; k < NumTipiCategoria; ++k)
    righe << PulisciControlli(EtichetteCategorie[std::size_t(k)]);
  for (int k = 0; k < NumTipiCategoria; ++k) {
    // Names go out up to the last one in use, empty ones included, because a name's number is its
    // place in the list. With names at 1 and 3 the second line is empty; a kind without names
    // writes just its closing line.
    const int ultima = UltimaCategoria(k);
    for (int n = 1; n <= ultima; ++n) righe << PulisciControlli(Memorizzato(k, n));
    righe << FineListaCategorie;
  }
  return righe;
}

bool LeggiRigheCategorie(const QStringList& righe) {
  // The old content is gone even if reading then fails, and the lines read up to that point stay
  // in the tables.
  SvuotaCategorie();
  int i = 0;
  for (int k = 0; k < NumTipiCategoria && i < righe.size(); ++k)
    EtichetteCategorie[std::size_t(k)] = righe[i++];
  for (int k = 0; k < NumTipiCategoria && i < righe.size(); ++k) {
    int n = 0;
    bool chiusa = false;
    while (i < righe.size()) {
      const QString& riga = righe[i++];
      if (riga == FineListaCategorie) {
        chiusa = true;
        break;
      }
      // Lines beyond MaxCategorie are counted but not stored, so reading still reaches the closing
      // line and the next kind starts in the right place.
      if (++n <= MaxCategorie) TabellaCategorie[std::size_t(k)][std::size_t(n)] = riga;
    }
    // The lines ran out inside a list. A file that ends just after a closing line is accepted
    // instead, and the kinds that follow stay empty.
    if (!chiusa) return false;
  }
  return true;
}

void CaricaCategorie(bool conteggio) {
  SvuotaCategorie();
  CategorieDanneggiate = false;
  ProblemaCategorie.clear();
  // Counted before the file is read, so a failed load counts as well.
  if (conteggio) ++ContatoreCategorie;
  const FileTestoLetto letto =
      LeggiFileTestoRegistro(PercorsoCategorie(), QStringLiteral("CaricaCategorie >>> "));
  if (letto.esito == EsitoFileTesto::Danneggiato) {
    CategorieDanneggiate = true;
    ProblemaCategorie = letto.problema;
  } else if (letto.esito == EsitoFileTesto::Letto && !LeggiRigheCategorie(letto.righe)) {
    CategorieDanneggiate = true;
    ProblemaCategorie =
        QStringLiteral("Il file %1 è troncato: l'elenco delle categorie non finisce con %2")
            .arg(PercorsoCategorie(), FineListaCategorie);
  }
  if (CategorieDanneggiate)
    ScriviErroreDebug(QStringLiteral("CaricaCategorie: ") + ProblemaCategorie, 0);
}

bool SalvaCategorie(int tipo) {
  // After a damaged load the tables may hold just part of the names, and writing them would
  // replace what is still in the file.
  if (CategorieDanneggiate) {
    MostraErrore(ProblemaCategorie +
                 QStringLiteral(": le categorie non vengono salvate per non perdere "
                                "quelle del file"));
    return false;
  }
  QString errore;
  if (!ScriviFileTestoRegistro(PercorsoCategorie(), RigheFileCategorie(),
                               QStringLiteral("SalvaCategorie >>> "), &errore)) {
    MostraErrore(QStringLiteral("Le categorie non sono state salvate su ") + PercorsoCategorie() +
                 QStringLiteral(": ") + errore);
    return false;
  }
  // Done after the file is written, so the fields don't take on names that were not saved. A
  // failure here is shown to the person but doesn't change the result.
  AggiornaCampiCategoria(tipo);
  return true;
}

QStringList RigheTabellaCategorie(int tipo) {
  QStringList righe;
  // At least category 1 is written, even with no name. Each category takes two lines, number then
  // name: "1", "Legno", "2", "Ferro".
  const int ultima = std::max(UltimaCategoria(tipo), 1);
  for (int n = 1; n <= ultima; ++n)
    righe << QString::number(n) << PulisciControlli(Memorizzato(tipo, n));
  return righe;
}

void AggiornaCampiCategoria(int tipo) {
  // With an invalid kind no field is touched, so SalvaCategorie then writes just the file.
  if (!TipoValido(tipo)) return;
  const QString etichetta = NomeTipoCategoria(tipo);
  AggiornaCampo(tipo <= 2 ? ArchivioClienti : ArchivioArticoli, CampiPrincipali[tipo], tipo,
                etichetta);
  // Kinds 0 to 2 are bound in two archives, so both are brought up to date with the same label and
  // names.
  if (tipo <= 2) AggiornaCampo(ArchivioFornitori, CampiFornitori[tipo], tipo, etichetta);
}

}  // namespace qo
