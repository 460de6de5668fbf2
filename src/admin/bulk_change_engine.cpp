/*
 * Writes a new value into one field of the selected elements of a registry. EseguiModificaRapida
 * drives the run: it takes the barcode lock if needed, checks the parameters, opens the archive
 * and then, element by element, reads the record, builds the value, stores it and journals a
 * changed quantity. StatoCorsaMr carries what lasts from one element to the next, while the
 * barcode counter lives in the archive's own DAT and is saved after the walk. The list functions,
 * shared with the window, turn list positions into field indexes and back.
 */
#include "admin/bulk_change_engine.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/expression_evaluator.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_record_file.h"
#include "registry/places/provinces.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/values/progressive_codes.h"
#include "registry/values/value_checks.h"
#include "warehouse/warehouse_journal.h"

#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qo {

std::array<int, 4> CampoModificaRapidaRicordato{};
bool SoloSostituzioneModificaRapida = true;

int IndiceTipoModificaRapida(Tarchivio tipo) {
  switch (tipo) {
    case AArticoli78:
      return 0;
    case AClienti7:
      return 1;
    case AFornitori7:
      return 2;
    default:
      return 3;
  }
}

void AzzeraStatoModificaRapidaAnagrafica() {
  CampoModificaRapidaRicordato.fill(0);
  SoloSostituzioneModificaRapida = true;
}

// --- Field lists.

int NumeroCampiElencoModifica(const RecArchivio* archivio) {
  if (archivio == nullptr) return 0;
  return std::clamp(archivio->AritaAtt2_0Ana1Ric[0], 0, MaxCampiArchivio);
}

// Goes from the position shown on screen to the field's own index: first the correspondence entry
// at that position, then a check against Arita. A bad position and a bad entry both give 0, so
// callers test a single value.
int CampoDaPosizioneElenco(const RecArchivio* archivio, int posizione) {
  if (posizione < 1 || posizione > NumeroCampiElencoModifica(archivio)) return 0;
  const int campo = archivio->DatiCampi[std::size_t(posizione)].CorrDaAttANum21_0Ana1Ric[0];
  return IndiceValido(campo, archivio->Arita) ? campo : 0;
}

int PosizioneElencoDaCampo(const RecArchivio* archivio, int campo) {
  // Needed before the search: CampoDaPosizioneElenco gives 0 for an invalid entry, so looking for
  // field 0 could match one.
  if (campo < 1) return 0;
  const int n = NumeroCampiElencoModifica(archivio);
  for (int i = 1; i <= n; ++i)
    if (CampoDaPosizioneElenco(archivio, i) == campo) return i;
  return 0;
}

// Position 7 gives "07", two blanks and the field name; position 123 keeps its three digits.
// PosizioneDaVoceElenco reads the number back from this text, so the two must change together.
QString VoceElencoCampi(const RecArchivio* archivio, int posizione) {
  return QString::number(posizione).rightJustified(2, QLatin1Char('0')) + QStringLiteral("  ") +
         LeggiNomeCampo(archivio, CampoDaPosizioneElenco(archivio, posizione));
}

int PosizioneDaVoceElenco(const QString& voce) {
  const QString t = voce.trimmed();
  // Counts leading ASCII digits; isDigit alone would also accept decimal digits of other scripts.
  // The blanks after the number end the count, so digits inside the field name are not read.
  qsizetype n = 0;
  while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128) ++n;
  return n == 0 ? 0 : t.left(n).toInt();
}

// --- Formula references.

std::vector<RiferimentoFormula> RiferimentiFormula(const QString& formula, int numeroCampi) {
  std::vector<RiferimentoFormula> trovati;
  const auto cifra = [&formula](qsizetype i) {
    return i < formula.size() && formula.at(i) >= QLatin1Char('0') &&
           formula.at(i) <= QLatin1Char('9');
  };
  // With 120 fields "@1005" is read as position 100 followed by a literal 5. With 50 fields 100 is
  // out of range, so the two-digit try gives position 10 followed by "05".
  for (qsizetype i = 0; i < formula.size(); ++i) {
    if (formula.at(i) != QLatin1Char('@')) continue;
    qsizetype cifre = 0;
    while (cifra(i + 1 + cifre)) ++cifre;
    // The longest reference first: three digits (positions 100..240), then two. A reference
    // is written as the position with two digits at least, so "@007" refers to nothing.
    for (qsizetype lunghezza = std::min<qsizetype>(cifre, 3); lunghezza >= 2; --lunghezza) {
      const QString testo = formula.mid(i + 1, lunghezza);
      const int posizione = testo.toInt();
      if (posizione < 1 || posizione > numeroCampi) continue;
      // Rejects a number with surplus zeros. With 12 fields or more, the three digits of "@012"
      // give 12, whose text is "12", so they are refused; the next try takes "01" and leaves the 2
      // as plain text.
      if (QString::number(posizione).rightJustified(2, QLatin1Char('0')) != testo) continue;
      trovati.push_back({int(i), int(lunghezza + 1), posizione});
      i += lunghezza;
      break;
    }
  }
  return trovati;
}

// Copies the formula piece by piece between the references, so they must be in ascending order and
// not overlap, as RiferimentiFormula returns them. An "@" inside an inserted value is not looked
// at again.
QString SostituisciRiferimenti(const QString& formula,
                               const std::vector<RiferimentoFormula>& riferimenti,
                               const std::function<QString(int)>& valore, bool calcolo) {
  QString risultato;
  int da = 0;
  for (const RiferimentoFormula& r : riferimenti) {
    risultato += formula.mid(da, r.inizio - da);
    QString v = valore(r.posizione).trimmed();
    if (calcolo) {
      v.remove(QLatin1Char('.'));
      // Keeps an operand in place: with an empty field "@01*2" becomes "0*2" rather than "*2".
      if (v.isEmpty()) v = QStringLiteral("0");
    }
    risultato += v;
    da = r.inizio + r.lunghezza;
  }
  return risultato + formula.mid(da);
}

// --- Values.

namespace {

const INF_CAMPI& InfoCampoMr(const RecArchivio* archivio, int campo) {
  return archivio->DatiCampi[std::size_t(std::clamp(campo, 0, MaxCampiArchivio))];
}

int CodiceFormatoMr(const RecArchivio* archivio, int campo) {
  const INF_CAMPI& c = InfoCampoMr(archivio, campo);
  return c.NUMOK == 1 ? c.ARRNM : 0;
}

// A barcode counter of 8 or 13 digits, as the next valid EAN is looked for only from there.
bool ContatoreEanValidoMr(double valore) {
  // The all-nines numbers are left out, as the number after them would need one more digit.
  return (valore >= 10000000.0 && valore < 99999999.0) ||
         (valore >= 1000000000000.0 && valore < 9999999999999.0);
}

QString TestoInteroMr(double valore) {
  return QString::number(std::round(valore), 'f', 0);
}

}  // namespace

QString TestoNumeroCampo(const RecArchivio* archivio, int campo, double valore) {
  return FormattaNumero(CodiceFormatoMr(archivio, campo), true, valore);
}

QString ZeriIniziali(const RecArchivio* archivio, int campo, const QString& testo,
                     int lunghezzaMinima) {
  // The minimum is capped by the field length: in a field of 6 characters a minimum of 10 turns
  // "42" into "000042". Longer text is returned as it is, not cut.
  const int lunghezza = LimitaValore(lunghezzaMinima, 0, InfoCampoMr(archivio, campo).LunghCampo);
  return testo.size() < lunghezza ? testo.rightJustified(lunghezza, QLatin1Char('0')) : testo;
}

QChar SeparatoreParole(const QString& testo) {
  const QString t = testo.trimmed();
  return t.isEmpty() ? QLatin1Char(' ') : t.at(0);
}

void ParolaDaCopiare(const QString& sorgente, int tipo, QChar separatore, QString& parola,
                     QString& resto) {
  // Kinds 2 and 4 split at the first separator, 3 and 5 at the last. With a blank, "via Roma 12"
  // gives "via" and "Roma 12" in the first case, "12" and "via Roma" in the second; the separator
  // itself goes to neither part.
  const bool prima = tipo == 2 || tipo == 4;
  const qsizetype i = prima ? sorgente.indexOf(separatore) : sorgente.lastIndexOf(separatore);
  if (i < 0) {
    parola = sorgente;
    resto.clear();
    return;
  }
  if (prima) {
    parola = sorgente.left(i);
    resto = sorgente.mid(i + 1);
  } else {
    parola = sorgente.mid(i + 1);
    resto = sorgente.left(i);
  }
}

// Works on the text alone. Kinds not listed, kind 1 among them, return it unchanged; ValoreCopiaMr
// deals with 2 to 5 and 11 itself.
QString TrasformaCopia(const QString& testo, const ParametriModificaRapida& p) {
  switch (p.tipoCopia) {
    case 6: {
      QString prefisso = p.prefisso.trimmed();
      QString suffisso = p.suffisso.trimmed();
      if (p.inserireSpazio) {
        prefisso += QLatin1Char(' ');
        suffisso.prepend(QLatin1Char(' '));
      }
      // The outer trim removes the blank that an empty prefix or suffix would leave: "Alfa" with
      // only the suffix "srl" gives "Alfa srl", without a blank in front.
      return (prefisso + testo + suffisso).trimmed();
    }
    case 7:
      return Maiuscolo(testo);
    case 8:
      return Minuscolo(testo);
    case 9: {
      QString risultato;
      TitoloDaMaiuscole(testo, risultato);
      return risultato;
    }
    case 10:
      return EstraiCifre(testo);
    default:
      return testo;
  }
}

// --- The run.

namespace {

struct StatoCorsaMr {
  RecArchivio* a = nullptr;
  const ParametriModificaRapida* p = nullptr;
  int origine = 0;
  double progressivo = 0.0;
  double campo = 0.0;  // span of the random numbers
  QChar separatore;
  bool decodifica = false;
  QHash<QString, QString> decodificati;
  std::vector<RiferimentoFormula> riferimenti;
  bool erroreMostrato = false;
};

bool ControllaParametriMr(const StatoCorsaMr& s, int selezionati) {
  const ParametriModificaRapida& p = *s.p;
  RecArchivio* a = s.a;
  // In modes without a separate source origine equals campo, so this one test serves them all.
  if (!IndiceValido(p.campo, a->Arita) || !IndiceValido(s.origine, a->Arita)) {
    MostraErrore(QStringLiteral("Campo non definito"));
    return false;
  }
  if (p.modo == MrCasuale && p.daNumero > p.aNumero) {
    MostraErrore(QStringLiteral("Intervallo Da ") + FormattaNumero(0, false, p.daNumero) +
                 QStringLiteral(" A ") + FormattaNumero(0, false, p.aNumero) +
                 QStringLiteral(" sbagliato"));
    return false;
  }
  if (p.modo == MrCalcola) {
    if (p.calcolo == 0 && p.formula.trimmed().isEmpty()) {
      MostraErrore(QStringLiteral("Formula non definita"));
      return false;
    }
    if (p.calcolo != 0 && p.calcolo != 1) {
      MostraErrore(QStringLiteral("Nessuna scelta effettuata"));
      return false;
    }
  }
  if (p.modo == MrProgressivo && p.tipoProgressivo == MrCodiceBarre) {
    // Every element must receive a valid EAN: a counter that is not of 8 or 13 digits, or
    // that would grow past its length on the way, is refused before any record is written.
    double contatore = a->DAT.UltimoCodBar;
    // The trial steps a local copy of the counter once per selected element, so DAT.UltimoCodBar
    // is still unchanged when the walk begins. With nothing selected only the starting value is
    // checked.
    bool valido = ContatoreEanValidoMr(contatore);
    for (int i = 0; valido && i < selezionati; ++i) {
      EanSuccessivo(contatore);
      valido = ControllaEanNumero(contatore);
    }
    if (!valido) {
      MostraErrore(QStringLiteral("Il contatore dei codici a barre (") +
                   TestoInteroMr(a->DAT.UltimoCodBar) +
                   QStringLiteral(") non permette di creare un codice EAN valido per ogni "
                                  "elemento: nessun elemento è stato modificato"));
      return false;
    }
  }
  return true;
}

// Kind 11 of the copy: the source field's lookup table, loaded once without showing it.
void PreparaDecodificaMr(StatoCorsaMr& s) {
  const INF_CAMPI& c = InfoCampoMr(s.a, s.origine);
  if (c.NFTAB.trimmed().isEmpty()) return;
  QString scelto;
  ApriTabella(c.NomeCampo, QString(), c.NFTAB.trimmed() + QStringLiteral(".tab"), scelto, -1, false,
              false, false, QString());
  // TabellaDanneggiata and NumRigheTabella are globals that describe the table just opened, so
  // they must be read before another one is. When the flag stays false, codes are copied as they
  // are.
  s.decodifica = !TabellaDanneggiata && NumRigheTabella > 1;
}

// The value of a copy, with the source rewritten for the transfers.
QString ValoreCopiaMr(StatoCorsaMr& s, REC_254& record) {
  const ParametriModificaRapida& p = *s.p;
  QString v = LeggiCampoPulito(s.a, record, s.origine);
  if (p.tipoCopia >= 2 && p.tipoCopia <= 5) {
    QString parola;
    QString resto;
    ParolaDaCopiare(v, p.tipoCopia, s.separatore, parola, resto);
    v = parola;
    // The shortened source goes into the record in memory and is stored together with the target.
    // The target is written after it, so when both are the same field the word replaces the
    // remainder.
    if (p.tipoCopia == 4 || p.tipoCopia == 5) ScriviCampo(s.a, record, resto.trimmed(), s.origine);
  } else if (p.tipoCopia == 11) {
    if (s.decodifica) {
      const auto trovato = s.decodificati.constFind(v);
      if (trovato != s.decodificati.constEnd()) {
        v = *trovato;
      } else {
        const QString descrizione = DescrizioneCodiceTabella(QString(), v, QString());
        s.decodificati.insert(v, descrizione);
        v = descrizione;
      }
    }
  } else {
    v = TrasformaCopia(v, p);
  }
  if (p.togliSpazi) v = TogliSpazi(v);
  return v;
}

// In network mode the barcode counter lives in its counter file too: the run holds the file's
// named lock from reading the counter to saving it, so no other station issues the same codes.
class BloccoCodiciBarreMr {
 public:
  explicit BloccoCodiciBarreMr(RecArchivio* archivio)
      : nome_(QFileInfo(NomeFileCodiceNumProg(archivio, true)).fileName()) {
    // Outside network mode there is nothing to lock: preso_ lets the run go on, while bloccato_
    // stays false so the destructor releases nothing.
    if (!ModoRete) {
      preso_ = true;
      return;
    }
    preso_ = BloccoNominatoSemplice(nome_) ||
             ChiediBloccoNominato(nome_, QStringLiteral("Il contatore dei codici"));
    bloccato_ = preso_;
    if (!preso_) return;
    // Loading can replace the counter in memory, so the present value is kept aside and put back
    // when the file yields zero; 0.1 is the margin for comparing a double.
    const double locale = archivio->DAT.UltimoCodBar;
    Load_CodiceNumProg(archivio, true);
    if (archivio->DAT.UltimoCodBar < 0.1) archivio->DAT.UltimoCodBar = locale;
  }
  ~BloccoCodiciBarreMr() {
    if (bloccato_) SbloccaArchivio(nome_);
  }
  BloccoCodiciBarreMr(const BloccoCodiciBarreMr&) = delete;
  BloccoCodiciBarreMr& operator=(const BloccoCodiciBarreMr&) = delete;
  bool Preso() const { return preso_; }

 private:
  QString nome_;
  bool preso_ = false;
  bool bloccato_ = false;
};

enum class EsitoFormulaMr { Valore, Errore, Interrompi };

EsitoFormulaMr CalcolaFormulaElemento(StatoCorsaMr& s, const REC_254& record, QString& valore) {
  const ParametriModificaRapida& p = *s.p;
  const bool calcolo = !p.soloSostituzione;
  // Values are read before anything is written to the record, so a formula may refer to the target
  // itself: "@03+1" written into the field at position 3 uses its old content.
  const QString testo = SostituisciRiferimenti(
      p.formula, s.riferimenti,
      [&s, &record](int posizione) {
        return LeggiCampoPulito(s.a, record, CampoDaPosizioneElenco(s.a, posizione));
      },
      calcolo);
  if (!calcolo) {
    valore = testo;
    return EsitoFormulaMr::Valore;
  }
  int posizione = 0;
  int errore = 0;
  const double risultato = ValutaEspressione(testo, posizione, errore);
  if (errore == 0) {
    valore = TestoNumeroCampo(s.a, p.campo, risultato);
    return EsitoFormulaMr::Valore;
  }
  // The element keeps its field; only the first error of a run is shown and asked about.
  if (!s.erroreMostrato) {
    s.erroreMostrato = true;
    // The wait cursor is taken off for the two dialogs and put back before the answer is tested,
    // so both ways out leave it on.
    platform::Porta().CursoreAttesa(false);
    QString messaggio = QStringLiteral("Errore nella formula");
    MessaggioErroreEspressione(errore, messaggio);
    MostraErrore(messaggio);
    const bool continua = Conferma(QStringLiteral("Continuo trasformazione"));
    platform::Porta().CursoreAttesa(true);
    if (!continua) return EsitoFormulaMr::Interrompi;
  }
  return EsitoFormulaMr::Errore;
}

}  // namespace

// Once the archive is open no path returns early: failed elements are counted and passed over, and
// a stop by the person still reaches ChiudiArchivio.
EsitoModificaRapida EseguiModificaRapida(RecArchivio* archivio, const ParametriModificaRapida& p,
                                         const std::function<void()>& avanza) {
  EsitoModificaRapida esito;
  if (archivio == nullptr) return esito;
  StatoCorsaMr s;
  s.a = archivio;
  s.p = &p;
  s.origine = p.modo == MrCopia ? p.campoOrigine : p.modo == MrRegione ? p.campoProvincia : p.campo;
  const int selezionati = ContaSelezionati(archivio->PElemtr);
  const bool codiciBarre = p.modo == MrProgressivo && p.tipoProgressivo == MrCodiceBarre;
  // Destroyed when this function returns, hence after the counter is saved at the end; the early
  // returns release the lock too.
  std::optional<BloccoCodiciBarreMr> bloccoCodici;
  if (codiciBarre) {
    // Must come before the check, because taking the lock may reload the counter that the check
    // tries out.
    bloccoCodici.emplace(archivio);
    if (!bloccoCodici->Preso()) {
      MostraErrore(
          QStringLiteral("Il contatore dei codici a barre è occupato da un'altra "
                         "postazione: nessun elemento è stato modificato"));
      return esito;
    }
  }
  if (!ControllaParametriMr(s, selezionati)) return esito;

  switch (p.modo) {
    case MrProgressivo:
      // Starts one step back, since the walk adds the step before using the number: with 10 and a
      // step of 5 it holds 5, and the first two elements get 10 and 15.
      s.progressivo = p.numeroIniziale - p.incremento;
      break;
    case MrCasuale:
      // generateDouble stays below 1, so the span is widened a little: bounds 1 and 6 give 5.3,
      // and values from 1 to just under 6.3 before formatting.
      s.campo = p.aNumero - p.daNumero + 0.3;
      break;
    case MrCopia:
      if (p.tipoCopia == 11) PreparaDecodificaMr(s);
      s.separatore = SeparatoreParole(p.separatore);
      break;
    case MrCalcola:
      // The references depend on the formula alone, so they are found once and only their values
      // are read per element.
      if (p.calcolo == 0)
        s.riferimenti = RiferimentiFormula(p.formula, NumeroCampiElencoModifica(archivio));
      break;
    default:
      break;
  }

  platform::CursoreAttesaGuardia cursore;
  // Logged after the checks but before opening: a refused run leaves no line, a run whose archive
  // cannot be opened does.
  if (!p.testoLog.isEmpty()) ScriviLog(1, p.testoLog, 53);
  if (!ApriArchivio(archivio, true, false)) return esito;
  esito.eseguita = true;

  const int campo22 = archivio->TipoArc7 == AArticoli78 ? NumCampoAttivo(archivio, 22) : 0;
  const bool quantita = campo22 > 0 && campo22 == p.campo;
  // Read after the lock has loaded the counter and before the walk moves it, so the comparison at
  // the end shows whether codes were issued.
  const double contatorePrima = archivio->DAT.UltimoCodBar;

  for (ELEM* e = archivio->PElemtr; e != nullptr; e = e->Psucc) {
    // Skipped before avanza is called, so progress counts selected elements only.
    if (!e->ValidoSel) continue;
    if (avanza) avanza();
    REC_254 record;
    if (!LeggiAnagrafica(archivio, e->NUM_REC, record.s)) {
      ++esito.nonScritti;
      continue;
    }
    // Has to be read before the record is changed, as the journal entry needs the old quantity.
    const QString vecchio = quantita ? TestoCampoNum(archivio, record, 22) : QString();

    QString v;
    switch (p.modo) {
      case MrCostante:
        v = p.costante;
        break;
      case MrProgressivo:
        switch (p.tipoProgressivo) {
          case MrNumeroProgressivo:
            // Advanced after the record has been read: an unreadable element uses up no number,
            // whereas one that fails on writing does and leaves a gap.
            s.progressivo += p.incremento;
            v = ZeriIniziali(archivio, p.campo, TestoNumeroCampo(archivio, p.campo, s.progressivo),
                             p.lunghezzaMinima);
            break;
          case MrCodiceBarre:
            // Steps the archive's own counter, which is not turned back when the write fails, so
            // that code is not given to another element.
            EanSuccessivo(archivio->DAT.UltimoCodBar);
            v = TestoInteroMr(archivio->DAT.UltimoCodBar);
            break;
          case MrZeriIniziali:
            v = ZeriIniziali(archivio, p.campo, LeggiCampoPulito(archivio, record, p.campo),
                             p.lunghezzaMinima);
            break;
          case MrCodiceInterno:
            v = ZeriIniziali(archivio, p.campo, TestoNumeroCampo(archivio, p.campo, e->CodiceInt),
                             p.lunghezzaMinima);
            break;
          default:
            v = NuovoGuidTesto();
            break;
        }
        break;
      case MrCasuale: {
        const double valore = QRandomGenerator::global()->generateDouble() * s.campo + p.daNumero;
        v = ZeriIniziali(archivio, p.campo, TestoNumeroCampo(archivio, p.campo, valore),
                         p.lunghezzaMinimaCasuale);
        break;
      }
      case MrCopia:
        v = ValoreCopiaMr(s, record);
        break;
      case MrCalcola:
        if (p.calcolo == 0) {
          const EsitoFormulaMr f = CalcolaFormulaElemento(s, record, v);
          if (f == EsitoFormulaMr::Interrompi) {
            // The break below leaves only the switch; the test of interrotta after it ends the
            // walk before anything is written for this element.
            esito.interrotta = true;
            ++esito.erroriFormula;
            break;
          }
          if (f == EsitoFormulaMr::Errore) {
            ++esito.erroriFormula;
            continue;
          }
        } else {
          const int codice = CodiceFormatoMr(archivio, p.campo);
          const double euro = ConvertiReale(LeggiCampoPulito(archivio, record, p.campo), codice);
          v = FormattaNumero(codice, true, LireDaEuro(euro));
        }
        break;
      case MrSostituisci:
        v = SostituisciTutto(LeggiCampoPulito(archivio, record, p.campo), p.ricercare,
                             p.sostituireCon);
        break;
      case MrRegione:
        v = RegioneProvincia(LeggiCampoPulito(archivio, record, s.origine));
        break;
      default:
        break;
    }
    if (esito.interrotta) break;
    if (p.modo == MrCostante || p.modo == MrCopia || p.modo == MrSostituisci || p.modo == MrRegione)
      v = TrasformaCampo(archivio, v, p.campo);

    ScriviCampo(archivio, record, v, p.campo);
    if (!AggiornaElemento(archivio, e, record.s)) {
      ++esito.nonScritti;
      continue;
    }
    ++esito.modificati;
    if (quantita) {
      const QString nuovo = TestoCampoNum(archivio, record, 22);
      // Compared as numbers as well as text: going from "5" to "5,00" changes the text but moves
      // no stock.
      const bool variato = !UgualeAZero(ConvertiReale(nuovo, CodFormatoQuantita) -
                                        ConvertiReale(vecchio, CodFormatoQuantita));
      if (nuovo != vecchio && variato) {
        // The new quantity goes before the old one. A failure is only counted: the record is
        // already rewritten and stays so.
        if (RegistraMovimentoQtaDaTesti(
                10, GiornoLavoro, MeseLavoro, AnnoLavoro,
                QStringLiteral("Modifica Rapida dell’Anagrafica"), QString(),
                TestoCampoNum(archivio, record, 4), TestoCampoNum(archivio, record, 3),
                TestoCampoNum(archivio, record, 1), nuovo, vecchio, QString()))
          ++esito.movimentiMagazzino;
        else
          ++esito.movimentiNonScritti;
      }
    }
  }
  ChiudiArchivio(archivio);
  // The barcode counter lasts only once the registry's options (and in network mode its
  // counter file) are saved.
  if (codiciBarre && archivio->DAT.UltimoCodBar != contatorePrima) {
    bool salvato = SaveDatiArchMulti(archivio);
    // The save stands first in the expression so that the counter file is written even if the
    // options could not be.
    if (ModoRete) salvato = Save_CodiceNumProg(archivio, true) && salvato;
    esito.contatoreNonSalvato = !salvato;
  }
  return esito;
}

}  // namespace qo
