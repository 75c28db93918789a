// Conversions, value tables and control-block encodings of the serial driver.
#include <gtest/gtest.h>

#include "devcom/serial/VqComConvert.h"
#include "devcom/serial/VqComDcb.h"
#include "devcom/serial/VqComErr.h"
#include "devcom/serial/TermiosLine.h"
#include "devcom/serial/VqCustomComm.h"

namespace {

// Ten bits a byte give bytes * 10000 / baud in ms, rounded to the nearest, plus 1. 20 bytes at
// 9600 take 20.83, so 21 + 1 = 22; one byte at 115200 takes 0.09, so 0 + 1 = 1.
TEST(SerialConversionTest, RxTimeoutIsTenBitsAByteRoundedPlusOne) {
  struct Case {
    uint32_t baud, bytes, ms;
  };
  for (const Case& c : {Case{9600, 20, 22}, Case{115200, 1, 1}, Case{9600, 1, 2},
                        Case{300, 3, 101}, Case{115200, 252, 23}}) {
    EXPECT_EQ(GetRXTimeout(c.baud, c.bytes), c.ms) << c.baud << " " << c.bytes;
  }
}

TEST(SerialConversionTest, StrToBaudRateTakesTableRatesAndOtherDigitsAsCustom) {
  EXPECT_EQ(StrToBaudRate("9600"), br9600);
  EXPECT_EQ(StrToBaudRate("115200"), br115200);
  // The result says that the rate is custom but does not carry 12345; the caller has to keep the
  // number.
  EXPECT_EQ(StrToBaudRate("12345"), brCustom);
  // A letter among digits, an empty text and a leading blank are refused, not trimmed or cut
  // short.
  for (const char* bad : {"96a0", "", " 9600"}) {
    try {
      StrToBaudRate(bad);
      ADD_FAILURE() << "no error for '" << bad << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid baud rate value.");
    }
  }
  EXPECT_EQ(BaudRateToStr(br2400), "2400");
  // brCustom has no text of its own, so converting it to text and back does not work.
  EXPECT_EQ(BaudRateToStr(brCustom), "");
}

TEST(SerialConversionTest, TextConversionsRoundTripAndRefuseOtherTexts) {
  EXPECT_EQ(DataBitsToChar(db7), '7');
  EXPECT_EQ(CharToDataBits('4'), db4);
  EXPECT_THROW(CharToDataBits('9'), EConvertError);
  EXPECT_EQ(StopBitsToStr(sb1p5), "1.5");
  EXPECT_EQ(StrToStopBits("2"), sb2);
  EXPECT_THROW(StrToStopBits("1,5"), EConvertError);
  // Parity and flow texts are matched without regard to case, while ParityToStr gives the fixed
  // spelling.
  EXPECT_EQ(StrToParity("even"), paEven);
  EXPECT_EQ(ParityToStr(paSpace), "Space");
  EXPECT_EQ(StrToFlowControl("cts/rts"), fcCTS);
  EXPECT_EQ(FlowControlToStr(fcSoftware), "XOn/XOff");
  try {
    StrToParity("Both");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'Both' is not a valid parity value.");
  }
}

// Index 0 sets the input size and 1 the output size. Values outside the range move to the nearest
// limit without an error: 100 becomes 128 and 10000 becomes 8192.
TEST(SerialConversionTest, BufferSizesAreClampedTo128Through8192) {
  TVqCustomComm port;
  struct Case {
    uint16_t asked, stored;
  };
  for (const Case& c : {Case{100, 128}, Case{10000, 8192}, Case{4096, 4096}}) {
    port.GetBuffers()->SetIOSize(0, c.asked);
    port.GetBuffers()->SetIOSize(1, c.asked);
    EXPECT_EQ(port.GetBuffers()->GetInputSize(), c.stored);
    EXPECT_EQ(port.GetBuffers()->GetOutputSize(), c.stored);
  }
}

TEST(SerialConversionTest, FlowWordsOfEachChoiceAndTheirDecoding) {
  struct Case {
    TFlowControl flow;
    TFlowSettings cts, dtr;
    uint32_t word;
  };
  for (const Case& c : {Case{fcNone, fsDisable, fsDisable, 0x0001},
                        Case{fcCTS, fsToggle, fsDisable, 0x3005},
                        Case{fcDTR, fsDisable, fsToggle, 0x0039},
                        Case{fcSoftware, fsDisable, fsDisable, 0x0301},
                        Case{fcCustom, fsDisable, fsDisable, 0x0001},
                        Case{fcCustom, fsHandshake, fsEnable, 0x201D}}) {
    EXPECT_EQ(FlowWord(c.flow, c.cts, c.dtr), c.word) << c.flow;
    // fcCustom with both settings disabled gives the same word as fcNone, 0x0001, so decoding
    // cannot tell them apart and answers fcNone. The other words lead back to their own choice.
    EXPECT_EQ(DecodeFlowControl(c.word), c.flow == fcCustom && c.word == 0x0001 ? fcNone : c.flow);
    EXPECT_EQ(DecodeCTSSettings(c.word), c.cts);
    EXPECT_EQ(DecodeDTRSettings(c.word), c.dtr);
  }
  // Option bits do not disturb the decoding.
  uint32_t withOptions =
      AddOptionBits(0x3005, TCommOptions{coParityCheck, coAbortOnError, coDiscardNull});
  // 0x3005 with 0x0002, 0x4000 and 0x0800 is 0x7807. The option bits do not overlap those of the
  // flow choice, which is why both can be read back from one word.
  EXPECT_EQ(withOptions, 0x3005u | 0x0002 | 0x4000 | 0x0800);
  EXPECT_EQ(DecodeFlowControl(withOptions), fcCTS);
  EXPECT_EQ(DecodeCommOptions(withOptions),
            (TCommOptions{coParityCheck, coAbortOnError, coDiscardNull}));
  // Leave-DTR-open only fills an empty DTR field.
  EXPECT_EQ(AddOptionBits(0x0001, TCommOptions{coLeaveDTROpen}), 0x0011u);
  // 0x0039 already has its DTR field filled by fcDTR, so the option changes nothing there, while
  // 0x0001 above gains 0x0010.
  EXPECT_EQ(AddOptionBits(0x0039, TCommOptions{coLeaveDTROpen}), 0x0039u);
}

TEST(SerialConversionTest, BlockTranslatesToTheLineAndKeepsWhatLinuxCannotDo) {
  TDcbSettings s;
  s.baudValue = 4800;
  s.dataBits = db4;
  s.parity = paMark;
  s.stopBits = sb1p5;
  s.flow = fcDTR;
  // Options and flow share the Flags word: 0x0039, 0x4000 and 0x0800 make 0x4839 below.
  s.options = TCommOptions{coAbortOnError, coDiscardNull};
  TDcb block = BuildDcb(s);
  EXPECT_EQ(block.ByteSize, 4);
  EXPECT_EQ(block.XonLim, 512);
  EXPECT_EQ(block.Flags, 0x0039u | 0x4000 | 0x0800);
  SerialLineConfig line = DcbToLineConfig(block);
  EXPECT_EQ(line.baud, 4800u);
  EXPECT_EQ(line.dataBits, 4);  // left as it is on the line
  EXPECT_EQ(line.parity, paMark);
  EXPECT_FALSE(line.ctsRtsFlow);  // DTR/DSR flow has no Linux counterpart
  // The flow itself is lost in the translation, but the filled DTR field still raises the DTR
  // line.
  EXPECT_TRUE(line.dtr);
  EXPECT_FALSE(line.rts);

  struct Case {
    TFlowControl flow;
    bool ctsRts, xon, dtr, rts;
  };
  for (const Case& c : {Case{fcNone, false, false, false, false},
                        Case{fcCTS, true, false, false, false},
                        Case{fcSoftware, false, true, false, false}}) {
    // Everything except the flow keeps its default, so differences between the cases come from the
    // flow alone.
    TDcbSettings t;
    t.flow = c.flow;
    SerialLineConfig cfg = DcbToLineConfig(BuildDcb(t));
    // Printing the flow names the failing case, since the loop runs on after a failed EXPECT.
    EXPECT_EQ(cfg.ctsRtsFlow, c.ctsRts) << c.flow;
    EXPECT_EQ(cfg.xonOutput && cfg.xonInput, c.xon) << c.flow;
    EXPECT_EQ(cfg.dtr, c.dtr) << c.flow;
    EXPECT_EQ(cfg.rts, c.rts) << c.flow;
  }
}

TEST(SerialConversionTest, RateSettersFollowTheCustomRule) {
  TVqCustomComm port;
  // The value can be set once the rate is brCustom; until then the port keeps its initial 9600.
  port.SetBaudValue(1234);  // not brCustom: ignored
  EXPECT_EQ(port.GetBaudValue(), 9600u);
  port.SetBaudRate(brCustom);  // keeps the previous value
  EXPECT_EQ(port.GetBaudValue(), 9600u);
  port.SetBaudValue(250000);
  EXPECT_EQ(port.GetBaudValue(), 250000u);
  // A table rate overwrites the custom value, so 250000 is gone after this.
  port.SetBaudRate(br57600);
  EXPECT_EQ(port.GetBaudValue(), 57600u);
}

TEST(SerialConversionTest, FlowControlPresetsTheLineSettings) {
  TVqCustomComm port;
  // Ignored because the port does not start with fcCustom; any other choice dictates both
  // settings.
  port.SetCTSSettings(fsEnable);  // only with fcCustom
  EXPECT_EQ(port.GetCTSSettings(), fsDisable);
  port.SetFlowControl(fcCTS);
  EXPECT_EQ(port.GetCTSSettings(), fsToggle);
  EXPECT_EQ(port.GetDTRSettings(), fsDisable);
  // Each preset sets both lines, so changing from fcCTS to fcDTR also takes back the CTS setting.
  port.SetFlowControl(fcDTR);
  EXPECT_EQ(port.GetCTSSettings(), fsDisable);
  EXPECT_EQ(port.GetDTRSettings(), fsToggle);
  // fcCustom starts from the settings of the last preset, here fsToggle for DTR, and from then on
  // the setters take effect.
  port.SetFlowControl(fcCustom);  // keeps them
  EXPECT_EQ(port.GetDTRSettings(), fsToggle);
  port.SetCTSSettings(fsHandshake);
  EXPECT_EQ(port.GetCTSSettings(), fsHandshake);
}

// The COM number less one is the ttyS number, so COM1 is ttyS0 and com12 is ttyS11, in either case
// of letters. Other names get /dev/ in front, and a full path passes unchanged.
TEST(SerialConversionTest, PortNamesMapToDevicePaths) {
  EXPECT_EQ(DevicePathOfPortName("COM1"), "/dev/ttyS0");
  EXPECT_EQ(DevicePathOfPortName("com12"), "/dev/ttyS11");
  EXPECT_EQ(DevicePathOfPortName("ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(DevicePathOfPortName("/dev/pts/3"), "/dev/pts/3");
}

}  // namespace
