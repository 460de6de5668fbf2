/*
 * Moves the sender data and the three correspondence lists between Mitt_EDI.dat, the shared
 * settings and memory. The file is positional and names no fields, so CaricaMittenteEdi and
 * SalvaMittenteEdi both walk the CampiMittenteEdi table and must agree line by line. The lists are
 * kept twice, as grid blocks in the file and as "|"-terminated strings in the settings. The
 * default numbers of the kind replace them when the file has no version line or the setting is
 * blank.
 */
#include "exchange/edi/edi_sender_data.h"

#include "documents/store/exports/filconad_catalogues.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

namespace qo {

namespace {

// Integer of a file line; a bad text sets errore (reported once at the end) and gives 0.
int EdisIntero(const QString& riga, bool& errore) {
  return ConvertiInteroFlag(riga.trimmed(), errore);
}

}  // namespace

// The labels and question numbers are the shared catalogue's; outside the message's fields a
// label is empty and a number 0.
QString NomeDatoAggInvoic(int k) {
  return NomeCampoTestataFilconad(k);
}
QString NomeDatoAggDesadv(int k) {
  return NomeCampoDestinatarioFilconad(k);
}
QString NomeDatoAggOrders(int k) {
  return NomeCampoOrdineFilconad(k);
}
int NumDatoAggInvoic(int k) {
  return k >= 1 && k <= 10 ? CampoTestataFilconad(k) : 0;
}
int NumDatoAggDesadv(int k) {
  return k >= 1 && k <= 4 ? CampoDestinatarioFilconad(k) : 0;
}
int NumDatoAggOrders(int k) {
  return k >= 1 && k <= 4 ? CampoOrdineFilconad(k) : 0;
}

int NumeroDatiEdi(int tipo) {
  return tipo == MessaggioInvoic ? 10 : 4;
}

QString NomeDatoAggEdi(int tipo, int k) {
  if (tipo == MessaggioDesadv) return NomeDatoAggDesadv(k);
  if (tipo == MessaggioOrders) return NomeDatoAggOrders(k);
  return NomeDatoAggInvoic(k);
}

int NumDatoAggEdi(int tipo, int k) {
  if (tipo == MessaggioDesadv) return NumDatoAggDesadv(k);
  if (tipo == MessaggioOrders) return NumDatoAggOrders(k);
  return NumDatoAggInvoic(k);
}

// Item k-1 holds the number of datum k, so the position alone identifies the datum: a DESADV list
// has four items, and item 2 belongs to datum 3.
QStringList CorrispondenzeDefaultEdi(int tipo) {
  QStringList l;
  for (int k = 1; k <= NumeroDatiEdi(tipo); ++k) l << QString::number(NumDatoAggEdi(tipo, k));
  return l;
}

QString ListaCorrispondenzeDefaultEdi(int tipo) {
  QString s;
  for (const QString& v : CorrispondenzeDefaultEdi(tipo)) s += FormattaCampo(v);
  return s;
}

// The index is the item position in ComboBox_Edi_Mitt_2, whose items run ZZ, EN, 14; item 0 and
// the -1 of an empty selection both give "ZZ".
QString QualificatoreMittenteEdi(int indice) {
  if (indice == 1) return QStringLiteral("EN");
  if (indice == 2) return QStringLiteral("14");
  return QStringLiteral("ZZ");
}

// Follows the items of ComboBox_Edi_CodNad (14, VA, 91, 92, ZZ); reordering them there needs the
// same change here.
QString QualificatoreCodNadEdi(int indice) {
  switch (indice) {
    case 1:
      return QStringLiteral("VA");
    case 2:
      return QStringLiteral("91");
    case 3:
      return QStringLiteral("92");
    case 4:
      return QStringLiteral("ZZ");
    default:
      return QStringLiteral("14");
  }
}

const std::array<CampoMittenteEdi, 19>& CampiMittenteEdi() {
  using D = DatiMittenteEdi;
  // The order is both the file format and the order of the window's edit boxes: moving a row would
  // load existing files into the wrong members.
  static const std::array<CampoMittenteEdi, 19> campi{{
      {&D::Edit_Edi_Mitt_1, "Edit_Edi_Mitt_1",
       "Identificativo EDI del mittente del documento : puo’ essere Codice EAN o Partita IVA"},
      {&D::Edit_RAGSOCF, "Edit_RAGSOCF", "Ragione Sociale"},
      {&D::Edit_INDIRF, "Edit_INDIRF", "Indirizzo"},
      {&D::Edit_CITTAF, "Edit_CITTAF", "Città"},
      {&D::Edit_PROVF, "Edit_PROVF", "Prov"},
      {&D::Edit_CAPF, "Edit_CAPF", "CAP"},
      {&D::Edit_NAZIOF, "Edit_NAZIOF", "Naz."},
      {&D::Edit_PIVANAZF, "Edit_PIVANAZF", "Partita IVA nazionale"},
      {&D::Edit_TRIBUNALE, "Edit_TRIBUNALE", "Tribunale di registrazione"},
      {&D::Edit_LICIMPEXP, "Edit_LICIMPEXP", "N. licenza di import/export"},
      {&D::Edit_CCIAA, "Edit_CCIAA", "Numero REA"},
      {&D::Edit_CAPSOC, "Edit_CAPSOC", "Capitale sociale"},
      {&D::Edit_PIVAINT, "Edit_PIVAINT", "Partita IVA internazionale"},
      {&D::Edit_CODFISC, "Edit_CODFISC", "Codice Fiscale"},
      {&D::Edit_TELEFONO, "Edit_TELEFONO", "Numero di telefono"},
      {&D::Edit_TELEFAX, "Edit_TELEFAX", "TELEFAX"},
      {&D::Edit_TELEX, "Edit_TELEX", "TELEX"},
      {&D::Edit_EMAIL, "Edit_EMAIL", "Indirizzo di posta elettronica"},
      {&D::Edit_Edi_CodNad, "Edit_Edi_CodNad", "CODNAD Codice identificativo della parte"},
  }};
  return campi;
}

QString PercorsoMittenteEdi() {
  return PercorsoCompleto(CartellaArchivi(), FileMittenteEdi);
}

// A file that ends early is no error here: a field it does not reach keeps its initial value, 1
// for QualificatoreCodNad.
FileMittenteEdiDati CaricaMittenteEdi(const QString& nomeFile) {
  FileMittenteEdiDati d;
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(nomeFile, righe);
  if (!letto) {
    ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + nomeFile);
  } else {
    bool errore = false;
    qsizetype i = 0;
    auto prossima = [&](QString& riga) {
      if (i >= righe.size()) return false;
      riga = righe.at(i++);
      return true;
    };
    QString riga;
    if (prossima(riga)) d.mittente.QualificatoreMittente = EdisIntero(riga, errore);
    for (const CampoMittenteEdi& c : CampiMittenteEdi())
      if (prossima(riga)) d.mittente.*(c.campo) = riga.trimmed();
    if (prossima(riga)) d.mittente.QualificatoreCodNad = EdisIntero(riga, errore);
    // Up to the end marker (at most 1000 lines), then the version and the grids' blocks.
    bool marca = false;
    // The blank lines that SalvaMittenteEdi puts before the marker are passed over unstored, as is
    // other text there. Without a marker neither version nor grids are read.
    for (int n = 0; n < 1000 && prossima(riga); ++n) {
      if (riga.trimmed() == MarcaFineMittenteEdi) {
        marca = true;
        break;
      }
    }
    // The version text is not compared; the line only has to exist. From here on an empty grid
    // block stays empty and does not get the defaults.
    if (marca && prossima(riga)) {
      d.versioneLetta = true;
      for (QStringList& griglia : d.griglie) {
        if (!prossima(riga)) break;
        const int n = EdisIntero(riga, errore);
        // The limit of 9899 matches the window, where Carica adds 100 rows to the values and stops
        // at 9999. A count of 0 reads no entry.
        for (int k = 1; k <= n && k <= 9999 - 100; ++k) {
          if (!prossima(riga)) break;
          griglia << riga.trimmed();
          // Skips the filler of the entry and consumes its marker too, so the next read starts at
          // the following entry or at the next grid's count.
          while (prossima(riga) && riga.trimmed() != MarcaFineMittenteEdi) {
          }
        }
      }
    }
    SegnalaDatiErrati(errore, nomeFile);
  }
  if (!d.versioneLetta)
    for (int t = 0; t < 3; ++t) d.griglie[t] = CorrispondenzeDefaultEdi(t);
  return d;
}

bool SalvaMittenteEdi(const QString& nomeFile, const FileMittenteEdiDati& dati) {
  QStringList righe;
  righe << QString::number(dati.mittente.QualificatoreMittente);
  for (const CampoMittenteEdi& c : CampiMittenteEdi())
    righe << PulisciControlli(dati.mittente.*(c.campo));
  righe << QString::number(dati.mittente.QualificatoreCodNad);
  for (int k = 0; k < 60; ++k) righe << QString();
  righe << MarcaFineMittenteEdi << VersioneMittenteEdi;
  for (const QStringList& griglia : dati.griglie) {
    // Ten INVOIC values take 81 lines: the count, then 8 lines for each value (the text, six
    // blanks and the marker).
    righe << (griglia.isEmpty() ? QString() : QString::number(griglia.size()));
    for (const QString& v : griglia) {
      righe << PulisciControlli(v);
      for (int k = 0; k < 6; ++k) righe << QString();
      righe << MarcaFineMittenteEdi;
    }
  }
  QString errore;
  const bool ok = platform::SalvaRigheTesto(nomeFile, righe, &errore);
  // ControllaIOScrittura stands first so that it is called even when ok is already false.
  if (!ControllaIOScrittura(QStringLiteral("SalvaIn")) || !ok) {
    MostraErrore(QStringLiteral("Scrittura su ") + nomeFile +
                 (errore.isEmpty() ? QString() : QStringLiteral("\r\n") + errore));
    return false;
  }
  return true;
}

QString CorrispondenzeEdi(int tipo) {
  const QString& l = tipo == MessaggioDesadv   ? TracciatoEdiDesadv
                     : tipo == MessaggioOrders ? TracciatoEdiOrders
                                               : TracciatoEdiInvoic;
  return l.trimmed().isEmpty() ? ListaCorrispondenzeDefaultEdi(tipo) : l;
}

bool SalvaCorrispondenzeEdi(const std::array<QStringList, 3>& griglie) {
  // The reload must precede the assignments, or it would put the stored lists back over the new
  // ones. The array of pointers below follows the order of TipoMessaggio, because griglie is
  // indexed by kind.
  LoadMulti();
  QString* liste[3] = {&TracciatoEdiInvoic, &TracciatoEdiDesadv, &TracciatoEdiOrders};
  for (int t = 0; t < 3; ++t) {
    QString s;
    for (const QString& v : griglie[t]) s += FormattaCampo(v);
    *liste[t] = s;
  }
  return SaveMulti();
}

}  // namespace qo
