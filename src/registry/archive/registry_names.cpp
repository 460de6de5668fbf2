/*
 * Builds the Italian texts that name registries and their elements, from titles and grammatical
 * articles to the lines that describe one element. Registry names pass through
 * NomeODefaultArchivio, which tries ever more general names, and the article functions put a
 * prefix on the result. Element texts are read by field number and come out empty for a missing
 * element, while lookups by code walk the element list from its start. The tag functions work on
 * names between square brackets and compare them in upper case.
 */
#include "registry/archive/registry_names.h"

#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

namespace {

QString NomeCapitale(const QString& testo) {
  return InizialeMaiuscola(testo.trimmed());
}

// The text must already be in upper case, as the letters given are. The test for empty protects
// the access to the first character.
bool IniziaPer(const QString& maiuscolo, QStringView lettere) {
  return !maiuscolo.isEmpty() && lettere.contains(maiuscolo.at(0));
}

bool FiniscePer(const QString& maiuscolo, QChar lettera) {
  return !maiuscolo.isEmpty() && maiuscolo.back() == lettera;
}

// A null element reads as an empty field, so the functions that join several fields need no test
// of their own, but their separators remain.
QString CampoElementoPulito(const RecArchivio* archivio, const ELEM* elemento, int numero) {
  if (elemento == nullptr) return QString();
  return LeggiCampoElementoNumPulito(archivio, elemento, numero);
}

}  // namespace

// --- Archive names.

QString NomeVisArchivio(const RecArchivio* archivio) {
  if (archivio == nullptr) return QString();
  return NomeCapitale(archivio->DAT.NomeFArchivio7);
}

QString NomeFileArchivioCap(const RecArchivio* archivio) {
  if (archivio == nullptr) return QString();
  return NomeCapitale(archivio->NOME_ARCH7);
}

// Tries in turn the given text, the registry's display name, "Fornitori" for the file name
// FORNITOR, and last the file name. A non-blank text is used even without an archive.
QString NomeODefaultArchivio(const RecArchivio* archivio, const QString& testo) {
  if (!testo.trimmed().isEmpty()) return NomeCapitale(testo);
  const QString nome = NomeVisArchivio(archivio);
  if (!nome.isEmpty()) return nome;
  // NomeVisArchivio also returns empty for a null archive, so this test must come before
  // NOME_ARCH7 is read.
  if (archivio == nullptr) return QString();
  if (archivio->NOME_ARCH7.trimmed().toUpper() == QStringLiteral("FORNITOR"))
    return QStringLiteral("Fornitori");
  return NomeFileArchivioCap(archivio);
}

// The callers of NomeODefaultArchivio choose the text from the archive's data, so each tests for
// null before reading it; the null archive then ends as an empty name.
QString TitoloArchivio(const RecArchivio* archivio) {
  return NomeODefaultArchivio(archivio, archivio ? archivio->DAT.NomeFArchivio7 : QString());
}

QString NomeElementoArchivio(const RecArchivio* archivio) {
  return NomeODefaultArchivio(archivio, archivio ? archivio->DAT.NomeElemento1s : QString());
}

QString NomeElementiArchivio(const RecArchivio* archivio) {
  return NomeODefaultArchivio(archivio, archivio ? archivio->DAT.NomeElementi2p : QString());
}

// With no registry open, the registry's usual name.
QString NomeElementiArticoli() {
  return ArchivioArticoli ? NomeElementiArchivio(ArchivioArticoli) : QStringLiteral("Articoli");
}
QString NomeElementoArticoli() {
  return ArchivioArticoli ? NomeElementoArchivio(ArchivioArticoli) : QStringLiteral("Articolo");
}
QString NomeElementiClienti() {
  return ArchivioClienti ? NomeElementiArchivio(ArchivioClienti) : QStringLiteral("Clienti");
}
QString NomeElementoClienti() {
  return ArchivioClienti ? NomeElementoArchivio(ArchivioClienti) : QStringLiteral("Cliente");
}
QString NomeElementiFornitori() {
  return ArchivioFornitori ? NomeElementiArchivio(ArchivioFornitori) : QStringLiteral("Fornitori");
}
QString NomeElementoFornitori() {
  return ArchivioFornitori ? NomeElementoArchivio(ArchivioFornitori) : QStringLiteral("Fornitore");
}

// --- Articles.

QString DiArticoloPlurale(const QString& testo) {
  // The upper-case copy serves only to choose the prefix, and the text is joined as it was given.
  // The initial is tested before the ending: "Articoli" gives "degli Articoli", "Schede" gives
  // "delle Schede" and "Clienti" gives "dei Clienti".
  const QString m = testo.trimmed().toUpper();
  if (IniziaPer(m, u"AEHIOU")) return QStringLiteral("degli ") + testo;
  if (FiniscePer(m, u'E')) return QStringLiteral("delle ") + testo;
  return QStringLiteral("dei ") + testo;
}

// Follows the same tests as DiArticoloPlurale, so a new rule belongs in both: "Ordini" gives "gli
// Ordini" and "Clienti" gives "i Clienti".
QString ArticoloPlurale(const QString& testo) {
  const QString m = testo.trimmed().toUpper();
  if (IniziaPer(m, u"AEHIOU")) return QStringLiteral("gli ") + testo;
  if (FiniscePer(m, u'E')) return QStringLiteral("le ") + testo;
  return QStringLiteral("i ") + testo;
}

QString ArticoloSingolare(const QString& testo) {
  const QString m = testo.trimmed().toUpper();
  // The order of the tests decides, with the initial letters before the final A. "Articolo" gives
  // "l'Articolo", with no space after the apostrophe, "Scheda" gives "la Scheda" and "Cliente"
  // falls through to "il Cliente".
  if (IniziaPer(m, u"EIOUZ") || m.startsWith(QStringLiteral("PS")) ||
      m.startsWith(QStringLiteral("DF")))
    return QStringLiteral("lo ") + testo;
  if (IniziaPer(m, u"AH")) return QStringLiteral("l'") + testo;
  if (FiniscePer(m, u'A')) return QStringLiteral("la ") + testo;
  return QStringLiteral("il ") + testo;
}

QString NomeElementiConDi(const RecArchivio* archivio) {
  return DiArticoloPlurale(NomeElementiArchivio(archivio));
}
QString NomeElementoConArticolo(const RecArchivio* archivio) {
  return ArticoloSingolare(NomeElementoArchivio(archivio));
}
QString NomeElementiConArticolo(const RecArchivio* archivio) {
  return ArticoloPlurale(NomeElementiArchivio(archivio));
}

// --- Element texts.

QString PrimoCampoElemento(const RecArchivio* archivio, const ELEM* elemento) {
  return CampoElementoPulito(archivio, elemento, 1);
}

// Joins fields 1 and 3, as in "A10 / Vite". The separator stays even when both are empty, so the
// result is never an empty string.
QString CodiceDescrArticolo(const RecArchivio* archivio, const ELEM* elemento) {
  return CampoElementoPulito(archivio, elemento, 1) + QStringLiteral(" / ") +
         CampoElementoPulito(archivio, elemento, 3);
}

QString NomeCittaElemento(const RecArchivio* archivio, const ELEM* elemento) {
  return CampoElementoPulito(archivio, elemento, 1) + QLatin1Char(' ') +
         CampoElementoPulito(archivio, elemento, 2) + QStringLiteral(" / ") +
         CampoElementoPulito(archivio, elemento, 4);
}

// The locality joins fields 6, 4 and 5 in that order, not in the order of their numbers. With all
// three empty it still holds two spaces, so a caller must trim it before testing for blank.
void IndirizzoElemento(const RecArchivio* archivio, const ELEM* elemento, QString& nome,
                       QString& continuazione, QString& indirizzo, QString& localita) {
  nome = CampoElementoPulito(archivio, elemento, 1);
  continuazione = CampoElementoPulito(archivio, elemento, 2);
  indirizzo = CampoElementoPulito(archivio, elemento, 3);
  localita = CampoElementoPulito(archivio, elemento, 6) + QLatin1Char(' ') +
             CampoElementoPulito(archivio, elemento, 4) + QLatin1Char(' ') +
             CampoElementoPulito(archivio, elemento, 5);
}

// The search is linear and the first element with the code wins. A code that isn't found and a
// field that is empty both give an empty string, so the result can't tell them apart.
QString TestoCampoCodice(const RecArchivio* archivio, int codice, int numeroCampo) {
  if (archivio == nullptr) return QString();
  for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (e->CodiceInt == codice) return CampoElementoPulito(archivio, e, numeroCampo);
  }
  return QString();
}

// The position is a field's index in the archive's definitions (what NumCampoAttivo gives
// for a field number); a position outside 1..Arita reads as blank.
QString TestoCampoCodicePos(const RecArchivio* archivio, int codice, int posizione) {
  if (archivio == nullptr) return QString();
  for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (e->CodiceInt == codice) return LeggiCampoElementoPulito(archivio, e, posizione);
  }
  return QString();
}

QString DescrizioneCodice(const RecArchivio* archivio, int codice) {
  // The test comes before the kind of archive is read. Articles are described by field 3, other
  // registries by field 1.
  if (archivio == nullptr) return QString();
  return TestoCampoCodice(archivio, codice, archivio->DAT.TipoArchArticoliOk ? 3 : 1);
}

// --- Messages.

QString MsgFiltroCategorieArticoli() {
  return QStringLiteral("E' possibile utilizzare il filtro sulle categorie ") +
         DiArticoloPlurale(NomeElementiArticoli()) +
         QStringLiteral(
             " \r\nsolo se precedentemente sono state impostate le stesse \r\n"
             "dal menu Analisi > Categorie ") +
         NomeElementiArticoli();
}

QString MsgFiltroCategorieClienti() {
  return QStringLiteral(
      "E' possibile utilizzare il filtro sulle categorie relative ai \r\nClienti/Fornitori "
      "solo se precedentemente sono state impostate le stesse \r\ndal menu Analisi > "
      "Categorie Clienti/ Fornitori");
}

// A count of zero or less is reported as an error, one has its own singular wording, and only
// larger counts are put into the text.
void MsgProdottiModificati(int quanti) {
  if (quanti < 1) {
    ErroreTradotto(QStringLiteral("Non vi sono prodotti da modificare"));
  } else if (quanti == 1) {
    MostraTradotto(QStringLiteral("Un prodotto modificato"));
  } else {
    MostraTradotto(InteroInTesto(quanti) + QStringLiteral(" prodotti modificati"));
  }
}

// --- Tags.

QString TagTraParentesi(const QString& testo) {
  // An empty text stays empty instead of becoming "[]".
  if (testo.isEmpty()) return QString();
  return QLatin1Char('[') + testo + QLatin1Char(']');
}

QString TagTraParentesiMaiuscolo(const QString& testo) {
  return TagTraParentesi(testo).toUpper();
}

// Looks only for the presence of both brackets, not for their order or for a name between them;
// ContieneSegnapostoSistema uses it as a quick first test.
bool ContieneTag(const QString& testo) {
  return testo.contains(QLatin1Char('[')) && testo.contains(QLatin1Char(']'));
}

bool ContieneSegnapostoSistema(const QString& testo) {
  // The names must be in upper case, because the text is raised to upper case before the search.
  // The brackets are part of what is searched for: "[Data Oggi]" matches, "Data Oggi" without them
  // does not.
  static const char* const nomi[] = {
      "DATA OGGI",   "DATA DOC",    "ANNO DOC",       "ANNO2 DOC",    "ORA OGGI",
      "NOME UTENTE", "NOTE UTENTE", "POSTAZIONE",     "NOME AZIENDA", "DATA AVANTIERI",
      "DATA IERI",   "DATA DOMANI", "DATA DOPODOMANI"};
  const QString m = testo.trimmed().toUpper();
  if (!ContieneTag(m)) return false;
  for (const char* nome : nomi) {
    if (m.contains(TagTraParentesi(QLatin1String(nome)))) return true;
  }
  return false;
}

bool TagAbilitato(int codice, const QString& listaTag) {
  const QString m = listaTag.toUpper();
  // "#T" or "#t" in the list enables every code; otherwise the code is looked for after a hash,
  // code 7 as "#7".
  return m.contains(QStringLiteral("#T")) || m.contains(QLatin1Char('#') + QString::number(codice));
}

// Each colon or dash becomes one space, so the length doesn't change and "10:30-A" gives "10 30
// A". Runs of spaces are left for the caller to clean.
QString SpaziPerSeparatori(const QString& testo) {
  QString t = testo;
  t.replace(QLatin1Char(':'), QLatin1Char(' '));
  t.replace(QLatin1Char('-'), QLatin1Char(' '));
  return t;
}

}  // namespace qo
