/*
 * Moves goods between the warehouses kept as fields of the articles archive, and proposes and
 * checks the warehouses in a grid before the posting. PreparaStatoMovimentazione fixes the mode
 * and the columns, and the grid functions read that state, so it comes first, followed by the
 * set-up of the grid and then its filling. After the check, ListaMagazziniColonna turns a column
 * into a list with one number per row, which EseguiSpostamento assigns to a copy of the rows and
 * posts as a load, an unload or both. Rows and lists are matched by position alone. The postings
 * also depend on the global ProduzioneDisattivataOk, changed for their duration.
 */
#include "warehouse/loading/warehouse_moves.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "warehouse/stock/stock_update.h"

#include <cmath>

namespace qo {

// One field per document row, in row order, taken from CodProd3. It describes the rows as they
// were when ListaMagazziniRighe last ran.
QString MagazziniRighe;

namespace {

// The warehouse columns start right after this one, so warehouse m stands in column 4 + m.
constexpr int ColonnaQuantitaMagazzini = 4;

// The installation serves more than one workstation: move numbers then carry this one's.
bool PiuPostazioniSpostamento() {
  return ModoRete && NumPostazioni > 1;
}

// A quantity text of the grid; a bad text reads as 0 and sets errore.
double QuantitaCellaMagazzini(const QString& testo, bool& errore) {
  return ConvertiRealeFlag(testo, CodFormatoQuantita, errore);
}

void SegnalaErroreSpostamento(const QString& descrizione) {
  const QString t =
      QStringLiteral("del Magazzino") + QStringLiteral(" [") + descrizione + QStringLiteral("]");
  ErroreTradotto(QStringLiteral("§§§ Nell'aggiornamento ") + t +
                 QStringLiteral(" Esegui successivamente l'aggiornamento"));
  ScriviLog(2, QStringLiteral("§§§ Errore nell'aggiornamento ") + t, 24);
}

}  // namespace

// The list is rebuilt whole and carries no row key: adding, removing or reordering rows afterwards
// would shift the warehouses onto other rows.
void ListaMagazziniRighe(const RigheDocumento& righe) {
  QString lista;
  for (const ARTC& r : righe) lista += FormattaCampo(QString::number(r.REC.CodProd3));
  MagazziniRighe = lista;
}

// --- Warehouses of the articles registry.

int NumeroMagazzini() {
  // Without an archive the count is 0, which makes MagazzinoNonValido true for every number.
  return ArchivioArticoli != nullptr ? ArchivioArticoli->DAT.NumMagazzini : 0;
}

// Warehouse m is read from this field + m - 1: if NumCampoAttivo gives 7, the first warehouse is
// field 8 and the third is field 10.
int CalcolaPrimoCampoMagazzino() {
  return NumCampoAttivo(ArchivioArticoli, 22) + 1;
}

bool MagazzinoNonValido(int magazzino) {
  return magazzino < 1 || magazzino > NumeroMagazzini();
}

// The number goes in front because NumeroMagazzinoCella reads it back from the cell. Warehouse 2
// called "Magazzino Nord" starts out as "2-Mag. Nord". The check on the first line also keeps the
// division below away from a count of zero. The 72 is shared among the warehouses: 24 each with
// three, 14 with five.
QString NomeMagazzinoColonna(int magazzino) {
  if (MagazzinoNonValido(magazzino)) return QString();
  QString nome = LeggiNomeCampo(ArchivioArticoli, CalcolaPrimoCampoMagazzino() + magazzino - 1);
  for (const char* parola : {"MAGAZZINO", "Magazzino", "magazzino"})
    nome.replace(QLatin1String(parola), QStringLiteral("Mag."));
  return AbbreviaTesto(QString::number(magazzino) + QLatin1Char('-') + nome,
                       72 / NumeroMagazzini());
}

// Only the first word counts once the dashes are blanks: "2-Mag. Nord" and a typed "2" both give
// 2. An empty cell gives 0, which is no valid warehouse.
int NumeroMagazzinoCella(const QString& cella) {
  QString testo = cella;
  testo.replace(QLatin1Char('-'), QLatin1Char(' '));
  const QString parola = testo.simplified().section(QLatin1Char(' '), 0, 0);
  return parola.isEmpty() ? 0 : ConvertiIntero(parola);
}

// With two warehouses this is simply the other one, the only case in which
// ProponiDestinazioniMagazzini uses it.
int ProponiMagazzinoDestinazione(int origine) {
  return origine == 1 ? 2 : 1;
}

// --- The working state.

StatoMovimentazione PreparaStatoMovimentazione(int tipo) {
  // Types 0 and 2 keep their own mode, with both flags false; every other type becomes mode 1.
  // There the flags tell what is requested: type 1 both sides, type 3 the load only, type 4 the
  // unload only.
  StatoMovimentazione s;
  s.ModoMovimentazione = tipo == 0 ? 0 : (tipo == 2 ? 2 : 1);
  s.NumMagazzini = NumeroMagazzini();
  s.PrimoCampoMagazzino = CalcolaPrimoCampoMagazzino();
  // With three warehouses the quantities take columns 5 to 7, the origin column is 8 and the
  // destination column is 9.
  s.UltimaColonnaMagazzino = 4 + s.NumMagazzini;
  s.ColonnaOrigine = s.UltimaColonnaMagazzino + 1;
  s.ColonnaDestinazione = s.ColonnaOrigine + 1;
  s.ScaricoRichiesto = tipo == 1 || tipo == 4;
  s.CaricoRichiesto = tipo == 1 || tipo == 3;
  return s;
}

// The archive is checked before the rows, so a missing warehouse set-up is reported even when no
// article is selected. With the first warehouse in field 8 and three warehouses, the archive needs
// at least 10 fields.
bool ControllaAperturaMagazzini(const StatoMovimentazione& stato, const RigheDocumento& righe) {
  const int campi = ArchivioArticoli != nullptr ? ArchivioArticoli->Arita : 0;
  // Every warehouse needs its field: without warehouses, or with fewer fields than they need,
  // no column could show or move anything.
  const int ultimoCampo = stato.PrimoCampoMagazzino + std::max(stato.NumMagazzini, 1) - 1;
  if (ErroreSe(stato.PrimoCampoMagazzino < 2 || stato.NumMagazzini < 1 || campi < ultimoCampo,
               QStringLiteral("Magazzini dopo la \"Quantità Attuale\" non definiti")))
    return false;
  return !ErroreSe(righe.Vuote(), QStringLiteral("Selezionare prima gli articoli nel dettaglio"));
}

TestiMovimentazione TestiModoMovimentazione(int modo) {
  switch (modo) {
    case 1:
      return {QStringLiteral("Sposta  Merce"), 0x008000, QStringLiteral("Sposta"),
              QStringLiteral("Attenzione! Lo spostamento della merce effettua le registrazioni "
                             "in prima nota magazzino."),
              QStringLiteral("Attenzione! Selezionare opportunamente i magazzini da scaricare e "
                             "caricare")};
    case 2:
      return {QStringLiteral("Carica  Merce"), 0xFF0000, QStringLiteral("Ok"),
              QStringLiteral("Scelta dei Magazzini da dove Caricare la merce"),
              QStringLiteral("Attenzione! Selezionare opportunamente i magazzini da caricare")};
    default:
      return {QStringLiteral("Scarica  Merce"), 0x008000, QStringLiteral("Ok"),
              QStringLiteral("Scelta dei Magazzini da dove Scaricare la merce"),
              QStringLiteral("Attenzione! Selezionare opportunamente i magazzini da scaricare")};
  }
}

QString SuggerimentoModificaTutti(bool caricare) {
  return QStringLiteral("Imposta che tutti gli articoli in tabella devono essere ") +
         (caricare ? QStringLiteral("caricati sul") : QStringLiteral("scaricati dal")) +
         QStringLiteral(" magazzino selezionato sulla sinistra");
}

// Outside mode 1 the grid has a single choice column, ColonnaOrigine. In mode 2 it therefore holds
// the warehouse to load, despite its name.
int ColonnaSelezionata(const StatoMovimentazione& stato, bool caricare) {
  return stato.ModoMovimentazione == 1 && caricare ? stato.ColonnaDestinazione
                                                   : stato.ColonnaOrigine;
}

// --- The grid.

void ImpostaGrigliaMagazzini(platform::ModelloGriglia& griglia, const StatoMovimentazione& stato,
                             int righe) {
  griglia.SospendiAggiornamenti();
  griglia.ImpostaColonne(stato.Colonne());
  // One title row plus at least one row below it, even for an empty document.
  griglia.ImpostaRighe(std::max(righe, 1) + 1);
  griglia.Svuota(1, 0);
  // Column 0 has no title: it carries the article's quantities for ControllaRigaMagazzini.
  QStringList titoli = {QString(), QStringLiteral("N."), QStringLiteral("Cod."),
                        QStringLiteral("Descrizione"), QStringLiteral("Q.tà")};
  for (int m = 1; m <= stato.NumMagazzini; ++m) titoli << NomeMagazzinoColonna(m);
  if (stato.ModoMovimentazione == 1) {
    titoli << (stato.ScaricoRichiesto ? QStringLiteral("Scarica da")
                                      : QStringLiteral("Mag.Origine"))
           << QStringLiteral("Carica su");
  } else {
    titoli << (stato.ModoMovimentazione == 2 ? QStringLiteral("Carica su")
                                             : QStringLiteral("Scarica da"));
  }
  griglia.ImpostaRiga(0, titoli);
  griglia.RiprendiAggiornamenti();
}

// Expects a grid already sized by ImpostaGrigliaMagazzini. The destination column is not filled
// here; ProponiDestinazioniMagazzini can do it afterwards from the origin written here.
void RiempiGrigliaMagazzini(platform::ModelloGriglia& griglia, const StatoMovimentazione& stato,
                            const RigheDocumento& righe, const QString& magazzini) {
  griglia.SospendiAggiornamenti();
  QString lista = magazzini;
  int r = 0;
  for (const ARTC& riga : righe) {
    ++r;
    // Taken for each row, even when its article is not found, so that the list stays in step with
    // the rows.
    const int magazzino = CampoIntero(lista);
    const ELEM* articolo = CercaArticoloCodice(riga.REC.CodArt, 1);
    QStringList quantita;
    QString giacenze;
    for (int m = 1; m <= stato.NumMagazzini; ++m) {
      const QString q = articolo != nullptr
                            ? LeggiCampoElementoPulito(ArchivioArticoli, articolo,
                                                       stato.PrimoCampoMagazzino + m - 1)
                            : QString();
      quantita << q;
      // The quantities joined by bars, such as "5|0|12|", are the copy from which the check
      // restores the visible cells. An unknown article leaves both the copy and the cells empty.
      if (articolo != nullptr) giacenze += q + QLatin1Char('|');
    }
    QStringList celle = {giacenze, QString::number(r), riga.REC.CodArt, riga.REC.DSCR,
                         FormattaNumero(CodFormatoQuantita, true, riga.REC.QTA1)};
    celle << quantita << NomeMagazzinoColonna(magazzino);
    griglia.ImpostaRiga(r, celle);
  }
  griglia.RiprendiAggiornamenti();
}

void ProponiDestinazioniMagazzini(platform::ModelloGriglia& griglia,
                                  const StatoMovimentazione& stato) {
  if (stato.ModoMovimentazione != 1 || stato.NumMagazzini != 2) return;
  for (int r = 1; r < griglia.Righe(); ++r) {
    const int origine = NumeroMagazzinoCella(griglia.Cella(stato.ColonnaOrigine, r));
    if (origine != 0)
      griglia.ImpostaCella(stato.ColonnaDestinazione, r,
                           NomeMagazzinoColonna(ProponiMagazzinoDestinazione(origine)));
  }
}

// Returns true when the row is marked with an asterisk. A row with zero quantity moves nothing, so
// it is not marked whatever its warehouses are. Valid warehouse cells are rewritten with their
// full name, so a typed "2" becomes the name of warehouse 2.
bool ControllaRigaMagazzini(platform::ModelloGriglia& griglia, const StatoMovimentazione& stato,
                            int riga, bool& errore) {
  if (riga < 1 || riga >= griglia.Righe()) return false;
  const double quantita =
      QuantitaCellaMagazzini(griglia.Cella(ColonnaQuantitaMagazzini, riga), errore);
  // The warehouse quantities are the article's: whatever was typed over them goes.
  QString giacenze = griglia.Cella(0, riga);
  // This must come before the comparison with the stock below, or a typed-over figure would count
  // as available goods.
  for (int c = 5; c <= stato.UltimaColonnaMagazzino; ++c)
    griglia.ImpostaCella(c, riga, CampoSuccessivo(giacenze));
  bool segnata = false;
  if (quantita != 0.0) {
    const int origine = NumeroMagazzinoCella(griglia.Cella(stato.ColonnaOrigine, riga));
    if (MagazzinoNonValido(origine)) {
      segnata = true;
    } else {
      griglia.ImpostaCella(stato.ColonnaOrigine, riga, NomeMagazzinoColonna(origine));
      // Mode 2 only loads, so the goods present set no limit there. In mode 1 the limit holds even
      // when no unload is requested.
      if (stato.ModoMovimentazione != 2) {
        // A separate flag keeps an unreadable stock figure out of the caller's errore; the figure
        // counts as 0, so a positive quantity gets marked.
        bool illeggibile = false;
        const double esistente =
            QuantitaCellaMagazzini(griglia.Cella(4 + origine, riga), illeggibile);
        // The small margin absorbs rounding of the doubles: 5 out of 5 passes, 5.5 out of 5 is
        // marked.
        if (quantita > esistente + 1e-9) segnata = true;
      }
    }
    if (stato.ModoMovimentazione == 1) {
      const int destinazione = NumeroMagazzinoCella(griglia.Cella(stato.ColonnaDestinazione, riga));
      if (MagazzinoNonValido(destinazione) || destinazione == origine) segnata = true;
      if (!MagazzinoNonValido(destinazione))
        griglia.ImpostaCella(stato.ColonnaDestinazione, riga, NomeMagazzinoColonna(destinazione));
    }
  }
  // Written on every check, so a corrected row loses its asterisk.
  griglia.ImpostaCella(1, riga,
                       (segnata ? QStringLiteral("*") : QString()) + QString::number(riga));
  return segnata;
}

bool ControllaTutteRigheMagazzini(platform::ModelloGriglia& griglia,
                                  const StatoMovimentazione& stato, bool& errore) {
  bool segnate = false;
  // Does not stop at the first marked row: each row must have its cells restored and its mark
  // renewed.
  for (int r = 1; r < griglia.Righe(); ++r)
    if (ControllaRigaMagazzini(griglia, stato, r, errore)) segnate = true;
  return segnate;
}

// Reads the mark left by the last check and does not check again, so it can lag behind later
// changes to the row.
bool RigaMagazziniSegnata(const platform::ModelloGriglia& griglia, int riga) {
  return griglia.Cella(1, riga).startsWith(QLatin1Char('*'));
}

// Blank cells still give a field, with 0, so the fields keep matching the rows by position.
QString ListaMagazziniColonna(const platform::ModelloGriglia& griglia, int colonna) {
  QString lista;
  for (int r = 1; r < griglia.Righe(); ++r)
    lista += InteroCampo(NumeroMagazzinoCella(griglia.Cella(colonna, r)));
  return lista;
}

// --- The move.

void AssegnaMagazziniRighe(RigheDocumento& righe, const QString& lista) {
  QString resto = lista;
  for (ARTC& riga : righe) riga.REC.CodProd3 = CampoIntero(resto);
}

// Values the rows at CstUlt, raised by the factor for IVA3 when prices include VAT, and clears the
// discounts so that they do not lower that value.
void PreparaRigheSpostamento(RigheDocumento& righe, const QString& origini,
                             const QString& destinazioni) {
  QString o = origini;
  QString d = destinazioni;
  for (ARTC& riga : righe) {
    const int origine = CampoIntero(o);
    const int destinazione = CampoIntero(d);
    Rec_DettFatt2v& r = riga.REC;
    r.PRZ = r.CstUlt * (PrezziIvaCompresaOk ? FattorePerc(r.IVA3) : 1.0);
    r.SC1 = 0.0;
    r.SC2 = 0;
    r.SC_3 = 0;
    r.CodProd0 = 0;
    r.CodProd1 = 0;
    r.CodProd2 = 0;
    // A row that moves nothing leaves no trace: without code, price and quantity the stock
    // update skips it even where it would give a blank row the default code, or one piece
    // for a zero quantity.
    const bool muove = !MagazzinoNonValido(origine) && !MagazzinoNonValido(destinazione) &&
                       origine != destinazione && std::abs(r.QTA1) > 9e-7;
    // The row is emptied but not removed: AssegnaMagazziniRighe later hands out the same lists by
    // position, and a missing row would shift every warehouse after it.
    if (!muove) {
      r.QTA1 = 0.0;
      r.PRZ = 0.0;
      r.CodArt.clear();
      r.DSCR.clear();
    }
  }
}

// Move 15 with prefix "CM-" gives "CM-15", or "3/CM-15" from workstation 3 of a network with
// several.
QString NumeroSpostamento(const QString& prefisso, int numero) {
  const QString postazione =
      PiuPostazioniSpostamento() ? InteroInTesto(NumPostazione) + QLatin1Char('/') : QString();
  return postazione + prefisso + QString::number(numero);
}

bool EseguiSpostamento(const RigheDocumento& righe, const QString& origini,
                       const QString& destinazioni, bool carico, bool scarico, int numero,
                       int giorno, int mese, const QString& descrizione, int anno) {
  const QString nome =
      descrizione.isEmpty() ? QStringLiteral("Spostamento merce fra magazzini") : descrizione;
  // The caller's rows stay as they are: the move values and empties its own copy.
  RigheDocumento copia = righe;
  PreparaRigheSpostamento(copia, origini, destinazioni);
  // Moved goods are not produced: bills of materials stay closed during the move.
  const bool produzioneDisattivata = ProduzioneDisattivataOk;
  // A global flag: every path from here must reach the line that puts the old value back, so no
  // return may be added in between.
  ProduzioneDisattivataOk = true;
  DatiAggiornamentoGiacenze dati;
  dati.NomeParte = nome;
  dati.Pnota = true;
  dati.Quantita = true;
  dati.Anno = anno;
  dati.Mese = mese;
  dati.Giorno = giorno;
  bool riuscito = true;
  if ((carico || scarico) && !copia.Vuote()) {
    // The load and the unload are one act: a move is in the warehouse whole or not at all.
    AttoUnico atto(QStringLiteral("Spostamento merce N. ") + QString::number(numero));
    if (carico) {
      // CodProd3 holds one warehouse at a time, so it is set to the destinations before the load
      // and to the origins before the unload, on the same copy.
      AssegnaMagazziniRighe(copia, destinazioni);
      dati.RifDoc = NumeroSpostamento(QStringLiteral("CM-"), numero);
      dati.TipoMov = 12;
      riuscito = AggiornaGiacenzeDocumento(copia.Testa, dati);
    }
    // The unload is skipped when the load failed, since the whole act is then undone.
    if (riuscito && scarico) {
      AssegnaMagazziniRighe(copia, origini);
      dati.RifDoc = NumeroSpostamento(QStringLiteral("SM-"), numero);
      dati.TipoMov = 13;
      riuscito = AggiornaGiacenzeDocumento(copia.Testa, dati);
    }
    // Cancels only when the act is not already marked as failed.
    if (!riuscito && !AttoFallito()) atto.Annulla();
    // Concludi stands on the left so that it runs even after a failure; with the operands swapped,
    // && would skip it.
    riuscito = atto.Concludi() && riuscito;
  }
  ProduzioneDisattivataOk = produzioneDisattivata;
  if (!riuscito) {
    SegnalaErroreSpostamento(nome);
    return false;
  }
  MostraTradotto(QStringLiteral("Spostamento merce effettuata"));
  return true;
}

void AzzeraStatoMovimentiMagazzini() {
  MagazziniRighe.clear();
}

}  // namespace qo
